#pragma once
// The prompt to go on to the next chapter, centred on the top layer above
// every panel. Least form: shown by its entry point; its buttons grow with
// the chapter screens.
#include "CCBIPanel.h"

class NextMapLayer : public CCBIPanel {
    ZOV_PANEL(NextMapLayer, CCBIPanel)

  public:
    // Notes the chapter list the prompt returns to (normal chapters when
    // `normal`, else elite), then centres the registered prompt, made if
    // needed, on the top layer; a prompt already shown stays as it is.
    static void showNextMapLayer(bool normal);
};
