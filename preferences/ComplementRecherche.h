#pragma once

// ComplementRecherche: one of the user's own search complements, a name and a web address in which
// "%s" stands for the looked-up word. The setting keeps one string per complement, the name, "|" and
// the address: a name never holds "|" (refused on entry) and an address holds it as "%7C", so that
// the "|" is always the one between them and every reader of the stored form splits it alike.

#include "fondrel/UniChaine.h"

class ComplementRecherche {
public:
    ComplementRecherche() = default;
    ComplementRecherche(UniChaine nom, UniChaine url) : nom(std::move(nom)), url(std::move(url)) {}

    // The stored form: nom + "|" + url.
    UniChaine chaineComplementPourSauvegarde() const;
    // Reads a stored string: the piece before the first "|" is the name, the next one the address
    // (further pieces are dropped); without "|", the whole string is the name and the address is empty.
    static ComplementRecherche DepuisChaineSauvegardee(const UniChaine& chaine);
    // An address as typed, made usable: "http://" in front unless it starts with "http://" or
    // "https://", every "|" written "%7C", and "%s" at the end when it holds none.
    static UniChaine NormaliseAdresse(const UniChaine& adresse);
    // A name may hold anything but "|".
    static bool EstNomValide(const UniChaine& nom);

    friend bool operator==(const ComplementRecherche&, const ComplementRecherche&) = default;

    UniChaine nom;
    UniChaine url;
};
