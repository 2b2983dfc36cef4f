#include "reports/PreviewHook.h"

namespace reports {

namespace {
PreviewOpener opener;
}

void setPreviewOpener(PreviewOpener value) {
    opener = std::move(value);
}

const PreviewOpener& previewOpener() {
    return opener;
}

} // namespace reports
