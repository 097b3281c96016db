#pragma once

// The icon a view shows for an ImageCommune.

#include <QIcon>

#include "vitrane/noyau/ImageCommune.h"

// A theme icon, an image file or a named image; a null icon for none or for a name or file that
// gives nothing.
QIcon DonneIcone(const ImageCommune& image);
