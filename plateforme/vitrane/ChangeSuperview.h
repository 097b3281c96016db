#pragma once

// ChangeSuperview: moves a view into another parent, where the window's layout rules then place it
// (a control moved into a list's header). The view keeps its place on screen when both parents are
// in one window, its visibility and its size; it leaves the layout of its old parent.
//
// A null view or parent, or a parent inside the view itself, changes nothing. Main thread only.

class QWidget;

// True when the view was moved.
bool ChangeSuperview(QWidget* vue, QWidget* nouveauParent);
