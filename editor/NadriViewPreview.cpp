// The previews of CNadriView.

#include "editor/NadriView.h"

// The pages call it where their previews change; the drawing itself comes
// with the preview code.
void CNadriView::DrawPreview() {}
