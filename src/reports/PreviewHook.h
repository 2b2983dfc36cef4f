#pragma once

#include "reports/PedigreeFields.h"

#include <functional>

// How the wait window reaches the report preview without depending on it: the program sets the opener
// once at start; it shows the preview modally and returns when the preview has closed. While it is
// unset, no preview opens.
namespace reports {

using PreviewOpener = std::function<void()>;

void setPreviewOpener(PreviewOpener opener);
const PreviewOpener& previewOpener();

// How the pedigree report reads the main window in use: set by the main window; it raises
// std::runtime_error when no main window is loaded. While it is unset, the report reads nothing.
using PedigreeReader = std::function<PedigreeSource()>;

void setPedigreeReader(PedigreeReader reader);
const PedigreeReader& pedigreeReader();

} // namespace reports
