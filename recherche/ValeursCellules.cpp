/*
 * Fetches a row's map from the model and turns its entries into the texts and pixmaps that cells
 * draw, with a cache for the selected forms. The readers accept a few exact types and give an
 * empty result for the rest, so a missing or odd entry does not stop a row from being drawn.
 */
#include "recherche/ValeursCellules.h"

#include "fondation/qt/AttrStringPourBalises.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QIcon>
#include <QImage>

#include <functional>
#include <string_view>

QVariantMap DonneValeurRangee(const QModelIndex& index) {
    const QVariant valeur = index.data(DelegueCellulesVues::kRoleValeurObjet);
    // The display role is tried only when the first role holds nothing; a valid value that does
    // not convert to a map gives an empty map.
    return (valeur.isValid() ? valeur : index.data(Qt::DisplayRole)).toMap();
}

TexteAttribue DonneTexte(const QVariantMap& valeur, const char* cle) {
    const QVariant v = valeur.value(QString::fromLatin1(cle));
    // Types are compared exactly, without QVariant's conversions: a number gives an empty text,
    // not its digits.
    if (v.metaType() == QMetaType::fromType<TexteAttribue>())
        return v.value<TexteAttribue>();
    if (v.metaType() != QMetaType::fromType<QString>())
        return TexteAttribue();
    const UniChaine texte = DepuisQString(v.toString());
    TexteAttribue lu = AttrStringPourBalises(texte, UniChaine(), nullptr, 0);
    // Markup that leaves nothing readable paints as what was written.
    return lu.EstVide() && !texte.EstVide() ? TexteAttribue(texte) : lu;
}

QPixmap DonneIcone(const QVariantMap& valeur, const char* cle) {
    const QVariant v = valeur.value(QString::fromLatin1(cle));
    if (v.metaType() == QMetaType::fromType<QPixmap>())
        return v.value<QPixmap>();
    if (v.metaType() == QMetaType::fromType<QImage>())
        return QPixmap::fromImage(v.value<QImage>());
    if (v.metaType() == QMetaType::fromType<QIcon>()) {
        const QIcon icone = v.value<QIcon>();
        const QList<QSize> tailles = icone.availableSizes();
        return icone.pixmap(tailles.isEmpty() ? QSize(16, 16) : tailles.front());
    }
    return QPixmap();
}

const TexteAttribue& CacheSurlignes::DonneSurligne(const TexteAttribue& texte) {
    const std::u16string_view unites(texte.DonneTexte().Donnees(), static_cast<std::size_t>(texte.Longueur()));
    // The key covers the characters and the number of runs, not the attributes, so one word in two
    // colours can share a key; the full comparison in the loop tells them apart.
    const std::size_t clef = std::hash<std::u16string_view>()(unites) ^ (texte.DonneRuns().size() * 0x9e3779b9u);
    auto [debut, fin] = mesFormes.equal_range(clef);
    for (auto it = debut; it != fin; ++it)
        if (it->second.first == texte)
            return it->second.second;
    // A list shows a few screens of rows; an endless scroll must not grow the cache for ever.
    if (mesFormes.size() > 4096)
        mesFormes.clear();
    ++monNombreConstructions;
    // The reference lasts until the cache is cleared, which a later call may do, so it must be
    // used or copied before the next one.
    return mesFormes.emplace(clef, std::make_pair(texte, texte.DonneTexteSurligne()))->second.second;
}
