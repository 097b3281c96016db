/*
 * Turns the loosely typed answer of a page's script into a checked ContexteSelection, and a
 * looked-up element into the link text for its word. A context passes only if all its fields do,
 * so callers can cut the phrase at the offset and length without testing the range again.
 */
#include "dictionnaires/fenetre/pages/ContexteSelectionPage.h"

#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <QVariantMap>

#include <cmath>
#include <limits>

namespace {

// A whole number in the int range, as the script's numbers arrive (a double).
std::optional<int> LisEntierContexte(const QVariant& valeur) {
    bool ok = false;
    const double nombre = valeur.toDouble(&ok);
    if (!ok || valeur.typeId() == QMetaType::QString || valeur.typeId() == QMetaType::Bool)
        return std::nullopt;
    // 2.5, -1 and infinity are refused here; the upper bound keeps the cast below within int.
    if (!std::isfinite(nombre) || std::floor(nombre) != nombre || nombre < 0 ||
        nombre > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(nombre);
}

} // namespace

std::optional<ContexteSelection> LisContexteSelection(const QVariant& reponse) {
    if (reponse.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap champs = reponse.toMap();
    if (champs.size() != 4)
        return std::nullopt;
    const QVariant vedette = champs.value(QStringLiteral("vedette"));
    const QVariant phrase = champs.value(QStringLiteral("phrase"));
    if (vedette.typeId() != QMetaType::QString || phrase.typeId() != QMetaType::QString)
        return std::nullopt;
    const std::optional<int> offset = LisEntierContexte(champs.value(QStringLiteral("offset")));
    const std::optional<int> longueur = LisEntierContexte(champs.value(QStringLiteral("longueur")));
    if (!offset || !longueur)
        return std::nullopt;
    const QString texteVedette = vedette.toString();
    const QString textePhrase = phrase.toString();
    // The sum is made in 64 bits, since two large ints could overflow. In a phrase of 10
    // characters, offset 7 with length 3 passes (10) and offset 8 does not (11).
    if (texteVedette.isEmpty() || *longueur != texteVedette.size() ||
        static_cast<qint64>(*offset) + *longueur > textePhrase.size())
        return std::nullopt;
    return ContexteSelection{DepuisQString(texteVedette), DepuisQString(textePhrase), *offset, *longueur};
}

std::optional<UniChaine> LienPourElementRecherche(const ElementRecherche& element) {
    if (const auto* texte = std::get_if<UniChaine>(&element.objet))
        return XMLGenerateurOuvrage::DonneLienMotCliquay(*texte);
    if (const auto* contexte = std::get_if<ContexteSelection>(&element.objet))
        return XMLGenerateurOuvrage::DonneLienMotCliquay(contexte->vedette);
    // A null word pointer falls through to the empty answer.
    if (const auto* mot = std::get_if<std::shared_ptr<const InterfaceAnalex_MotResultat>>(&element.objet))
        if (*mot)
            return XMLGenerateurOuvrage::DonneLienHomographe((*mot)->DonneFragmentEncode());
    return std::nullopt;
}
