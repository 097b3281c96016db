#include "application/IdentificateurDocument.h"

#include "fondrel/Base64.h"

#include <algorithm>
#include <cstddef>
#include <string>

IdentificateurDocument* IdentificateurDocument::CreePourChaine(const UniChaine& texte) {
    if (texte.EstVide())
        return new IdentificateurDocument(UniChaine());
    std::string octets = texte.EnUTF8();
    octets.resize(std::min(octets.size(), static_cast<std::size_t>(texte.Longueur())));
    std::string base64 = sdd::Base64::Encode(octets);
    std::replace(base64.begin(), base64.end(), '/', '_');
    return new IdentificateurDocument(UniChaine::DepuisUTF8(base64));
}

IdentificateurDocument* IdentificateurDocument::CreePourChemin(const UniChemin& chemin) {
    return new IdentificateurDocument(chemin.DonneDernierComposantChemin());
}
