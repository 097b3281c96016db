#pragma once

// What the guides controller tells the window that shows it. The controller owns its observer.

class ICtrlGuidesObserver {
public:
    // The current article or search hit changed: the window loads the new page.
    virtual void RegleCouranteAChangay() = 0;
    // Empty the search field.
    virtual void VideVedette() = 0;
    // Forget the recent searches.
    virtual void VideRecherchesRecentes() = 0;
    virtual ~ICtrlGuidesObserver() = default;
};
