#include "application/IdentificateurDocument.h"

#include "fondrel/Base64.h"

#include <algorithm>
#include <cstddef>
#include <string>

IdentificateurDocument* IdentificateurDocument::CreePourChaine(const UniChaine& texte) {
    if (texte.EstVide())
        return new IdentificateurDocument(UniChaine());
    // All of the UTF-8 form: two names that differ only after their first (UTF-16 length) bytes would
    // otherwise share one state file.
    const std::string octets = texte.EnUTF8();
    std::string base64 = sdd::Base64::Encode(octets);
    std::replace(base64.begin(), base64.end(), '/', '_');
    return new IdentificateurDocument(UniChaine::DepuisUTF8(base64));
}

IdentificateurDocument* IdentificateurDocument::CreePourChemin(const UniChemin& chemin) {
    return new IdentificateurDocument(chemin.DonneDernierComposantChemin());
}
