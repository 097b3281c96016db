/*
 * Writes a dragged word as UTF-8 text and reads it back, either from the private type or from the
 * bundle a web page adds to a drag. The private type comes first: when it is present, the bundle
 * is not looked at, even if the private data fails to decode. The bundle goes through a bounded
 * reader that reports failure as an empty optional, and one bad field makes the whole bundle
 * unreadable.
 */
#include "recherche/TypeGlisseMot.h"

#include <QMimeData>
#include <QStringDecoder>

namespace type_glisse_mot {

namespace {
QString NomType() {
    return QString::fromLatin1(kTypeMotGlisse);
}

// A reader of the pickle: little-endian 32-bit words, each field padded to 4 bytes.
class LecteurPickle {
public:
    // Keeps a reference to the bytes, which must outlive the reader. Both bounds must lie within
    // them, since reads are checked against `fin` alone.
    LecteurPickle(const QByteArray& octets, qsizetype debut, qsizetype fin) : mesOctets(octets), maPosition(debut), maFin(fin) {}
    std::optional<quint32> LisMot() {
        if (maFin - maPosition < 4)
            return std::nullopt;
        const auto* o = reinterpret_cast<const unsigned char*>(mesOctets.constData() + maPosition);
        maPosition += 4;
        return quint32(o[0]) | (quint32(o[1]) << 8) | (quint32(o[2]) << 16) | (quint32(o[3]) << 24);
    }
    std::optional<QString> LisTexte() {
        const std::optional<quint32> longueur = LisMot();
        // A signed count on the writer's side: a negative one reads as huge and is refused here.
        if (!longueur || *longueur > quint32((maFin - maPosition) / 2))
            return std::nullopt;
        const qsizetype taille = qsizetype(*longueur) * 2;
        // Rounds up to a multiple of 4: 3 units take 6 bytes and occupy 8. With only 6 bytes left
        // the length test above passes but the field is refused here, so the position cannot pass
        // the end.
        const qsizetype aligne = (taille + 3) & ~qsizetype(3);
        if (aligne > maFin - maPosition)
            return std::nullopt;
        QString texte(qsizetype(*longueur), Qt::Uninitialized);
        const auto* o = reinterpret_cast<const unsigned char*>(mesOctets.constData() + maPosition);
        for (qsizetype i = 0; i < qsizetype(*longueur); ++i)
            texte[i] = QChar(char16_t(o[2 * i] | (o[2 * i + 1] << 8)));
        maPosition += aligne;
        return texte;
    }
    qsizetype Reste() const { return maFin - maPosition; }

private:
    const QByteArray& mesOctets;
    qsizetype maPosition;
    qsizetype maFin;
};
} // namespace

std::optional<QString> LisDonneeWeb(const QByteArray& octets, const QString& type) {
    LecteurPickle entete(octets, 0, octets.size());
    const std::optional<quint32> taille = entete.LisMot();
    if (!taille || *taille > quint32(entete.Reste()))
        return std::nullopt;
    // Reading is limited to the size announced by the first word, so bytes after it are ignored.
    LecteurPickle lecteur(octets, 4, 4 + qsizetype(*taille));
    const std::optional<quint32> nombre = lecteur.LisMot();
    // Each pair takes at least its two lengths.
    if (!nombre || *nombre > quint32(lecteur.Reste() / 8))
        return std::nullopt;
    std::optional<QString> trouve;
    for (quint32 i = 0; i < *nombre; ++i) {
        std::optional<QString> cle = lecteur.LisTexte();
        std::optional<QString> valeur = cle ? lecteur.LisTexte() : std::nullopt;
        if (!valeur)
            return std::nullopt;
        // The first pair of the wanted type wins, yet the loop goes on: a malformed pair further
        // along still gives none.
        if (!trouve && *cle == type)
            trouve = std::move(valeur);
    }
    return trouve;
}

void EcrisMotGlisse(QMimeData& donnees, const QString& formeTexte) {
    donnees.setData(NomType(), formeTexte.toUtf8());
}

bool PorteMotGlisse(const QMimeData& donnees) {
    // Presence is enough here and nothing is decoded, so LisMotGlisse may still return none after
    // this answer.
    if (donnees.hasFormat(NomType()))
        return true;
    const QString web = QString::fromLatin1(kTypeDonneesWeb);
    return donnees.hasFormat(web) && LisDonneeWeb(donnees.data(web), NomType()).has_value();
}

std::optional<QString> LisMotGlisse(const QMimeData& donnees) {
    if (!donnees.hasFormat(NomType())) {
        const QString web = QString::fromLatin1(kTypeDonneesWeb);
        return donnees.hasFormat(web) ? LisDonneeWeb(donnees.data(web), NomType()) : std::nullopt;
    }
    const QByteArray octets = donnees.data(NomType());
    // Stateless: a sequence cut short at the end is an error too, not a pending state.
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work when its result becomes a QString, so hasError() has to be asked
    // after this line.
    QString texte = decodeur.decode(octets);
    if (decodeur.hasError())
        return std::nullopt;
    return texte;
}

} // namespace type_glisse_mot
