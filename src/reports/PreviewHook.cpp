/*
 * Stores the preview opener and the pedigree reader in two file-scope function objects; each
 * setter moves a new one in, and each getter returns a reference to it.
 */
#include "reports/PreviewHook.h"

namespace reports {

namespace {
PreviewOpener opener;
PedigreeReader reader;
} // namespace

void setPreviewOpener(PreviewOpener value) {
    opener = std::move(value);
}

const PreviewOpener& previewOpener() {
    return opener;
}

void setPedigreeReader(PedigreeReader value) {
    reader = std::move(value);
}

const PedigreeReader& pedigreeReader() {
    return reader;
}

} // namespace reports
