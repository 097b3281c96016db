#pragma once

// Enabling or disabling the controls of a view. Qt already disables the children of a disabled
// widget; what this adds is the text colour of the labels (a colour set on a label gives way to the
// control text colour of the state) and that a control's own subviews are left as they are.
//
// Main thread only.

class QWidget;

// For each direct subview: a control is enabled or disabled (a label also takes the text colour of
// that state); any other view passes the state on to its own subviews. The view itself is left alone.
void propagerEtatEnabled(QWidget& vue, bool actif);
// Whether the view is a control (a button, a slider, a text field or a label…), whose subviews are its own.
bool EstControle(const QWidget& vue);
