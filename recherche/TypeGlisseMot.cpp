#include "recherche/TypeGlisseMot.h"

#include <QMimeData>
#include <QStringDecoder>

namespace type_glisse_mot {

namespace {
QString NomType() {
    return QString::fromLatin1(kTypeMotGlisse);
}
} // namespace

void EcrisMotGlisse(QMimeData& donnees, const QString& formeTexte) {
    donnees.setData(NomType(), formeTexte.toUtf8());
}

bool PorteMotGlisse(const QMimeData& donnees) {
    return donnees.hasFormat(NomType());
}

std::optional<QString> LisMotGlisse(const QMimeData& donnees) {
    if (!PorteMotGlisse(donnees))
        return std::nullopt;
    const QByteArray octets = donnees.data(NomType());
    // Stateless: a sequence cut short at the end is an error too, not a pending state.
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = decodeur.decode(octets);
    if (decodeur.hasError())
        return std::nullopt;
    return texte;
}

} // namespace type_glisse_mot
