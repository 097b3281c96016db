#pragma once

// Small helpers over widgets and events.

#include <QDateTime>

class QInputEvent;
class QWidget;

// Enables or disables the controls of a view tree: each direct child that is a control (button,
// slider, spin box, combo box, line edit, label, item view) receives setEnabled; any other child
// (a box, a plain container) passes the call on to its own children. The children of a control are
// not visited. Qt greys the text of disabled labels and fields through the palette, so no colour
// is set here.
void PropageEtatActif(QWidget* vue, bool actif);

// The wall-clock time at which an input event happened. Event timestamps are milliseconds of the
// monotonic clock on X11 and Wayland; a timestamp ahead of that clock gives the present time.
QDateTime DonneDateEvenement(const QInputEvent& evenement);
QDateTime DonneDateEvenement(quint64 horodatageMs);
