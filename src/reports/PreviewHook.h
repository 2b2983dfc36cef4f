#pragma once

#include <functional>

// How the wait window reaches the report preview without depending on it: the program sets the opener
// once at start; it shows the preview modally and returns when the preview has closed. While it is
// unset, no preview opens.
namespace reports {

using PreviewOpener = std::function<void()>;

void setPreviewOpener(PreviewOpener opener);
const PreviewOpener& previewOpener();

} // namespace reports
