#pragma once

// Reading property-list dictionaries whose contents may not have the expected types (settings
// files, states saved by another version), and the structural difference of two of them.
//
// The getters never raise: a value of another type, a missing key or a receiver that is not a
// dictionary gives null, false or 0. Numbers are the booleans, integers and reals alike, as in the
// stored files: DonneBooleenPourCle is true for any non-zero number, DonneEntierPourCle truncates a
// real; a text is never a number.
//
// Difference of dictionaries (DonneDiff, new state against old state): null when nothing differs;
// otherwise a dictionary mapping each changed key to {"op": …, "value": …}:
//   "a"  the key is only in the new state              value: the new value
//   "u"  both values are dictionaries (arrays)           value: their own (array) difference
//   "u"  otherwise, when the values differ               value: the new value
//   "d"  the key is only in the old state              value: the old value
// Difference of arrays (DonneDiffTableau, new order against old order): null when nothing differs;
// otherwise [added, removed], two arrays of elements.
// Values compare as numbers across booleans, integers and reals (1 = 1.0 = true), and by type and
// content otherwise.

#include "fondrel/Valeur.h"

#include <cstdint>

const sdd::Valeur::Tableau* DonneTableauPourCle(const sdd::Valeur& dictionnaire, const UniChaine& cle);
const sdd::Valeur::Dictionnaire* DonneDictionnairePourCle(const sdd::Valeur& dictionnaire,
                                                          const UniChaine& cle);
const UniChaine* DonneChainePourCle(const sdd::Valeur& dictionnaire, const UniChaine& cle);
bool DonneBooleenPourCle(const sdd::Valeur& dictionnaire, const UniChaine& cle);
std::int64_t DonneEntierPourCle(const sdd::Valeur& dictionnaire, const UniChaine& cle);

// A null receiver becomes a dictionary; another type raises ErreurTypeValeur.
void MetsBooleenPourCle(sdd::Valeur& dictionnaire, const UniChaine& cle, bool valeur);
void MetsEntierPourCle(sdd::Valeur& dictionnaire, const UniChaine& cle, std::int64_t valeur);

// Equality of stored values, numbers compared by value.
bool ValeursEgales(const sdd::Valeur& a, const sdd::Valeur& b);

// A side that is not a dictionary (an array) counts as an empty one.
sdd::Valeur DonneDiff(const sdd::Valeur& nouveau, const sdd::Valeur& ancien);
sdd::Valeur DonneDiffTableau(const sdd::Valeur& nouveau, const sdd::Valeur& ancien);
