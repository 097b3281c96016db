#pragma once

// Conversions between our strings and Qt's. Both are UTF-16: the units are copied as they are,
// lone surrogates included.

#include "fondrel/UniChaine.h"

#include <QString>

QString VersQString(const UniChaine& s);
UniChaine DepuisQString(const QString& s);
// _Tr for Qt's texts: the French text translated in its context, as a QString.
QString _TrQ(const char* texteFrancais, const char* contexte = nullptr);
QString VersQString(const UniChemin& chemin);
UniChemin DepuisQStringChemin(const QString& chemin);
