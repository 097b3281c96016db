#pragma once

// The text form of a navigation state: the state's property tree written as XML (UTF-8, no
// indentation), and the way back, which rebuilds the state class of the dictionary type stored in it.
//
// Reading refuses, with ErreurDeserialisation and a message that says why: text that is not UTF-8
// (or, for a UniChaine, holds a lone surrogate), text that is not XML or is cut short, elements nested
// deeper than kProfondeurMaxEtat, a tree without "Version" or with a version other than 1.x, a tree
// without "EtatAbstrait", and a value that the state cannot convert (a modulator that is not a
// boolean). Keys missing inside "EtatAbstrait" are not errors: they take their defaults (a state
// without "EtatAbstrait.TypeDictionnaire" is a definitions state), so older and partial states load.
//
// The text form of older versions (fields separated by "|") is the dictionaries' business: their
// reader tries it when the first character is not "<" or when this one fails.

#include "fondrel/UniChaine.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>

class EtatAbstrait;

inline constexpr int kProfondeurMaxEtat = 200;

std::string SerialiseEtatUTF8(const EtatAbstrait& etat);
UniChaine SerialiseEtat(const EtatAbstrait& etat);

// A new state of the class that stands for the dictionary type, or null for a plain EtatAbstrait.
using CreateurEtatPourType = std::function<EtatAbstrait*(int typeDictionnaire)>;

// A new state (one reference, the caller's). Without a creator, FabriqueEtats chooses the class.
EtatAbstrait* DeserialiseEtat(const UniChaine& texte, const CreateurEtatPourType& createur = {});
EtatAbstrait* DeserialiseEtatUTF8(std::string_view texte, const CreateurEtatPourType& createur = {});

// The checked tree of a state text (the same checks as above), for readers that want the tree.
void LisArbreEtatUTF8(std::string_view texte, boost::property_tree::ptree& arbre);
// The dictionary type a state tree names (17 when it names none, 0 for a position outside the table).
int DonneTypeDictionnaireArbre(const boost::property_tree::ptree& arbre);
