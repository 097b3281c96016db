// The token's arithmetic without a widget, the formatter's white space, and the private word type's
// reading of foreign data.

#include "recherche/GeometrieJeton.h"
#include "recherche/QuilSearchFieldFormatter.h"
#include "recherche/TypeGlisseMot.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <string>
#include <vector>

using namespace geometrie_jeton;

namespace {

std::string RectEnTexte(const QRectF& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) + "," +
           std::to_string(r.height());
}

TEST(GeometrieJeton, RectanglesDuJeton) {
    struct Cas {
        QRectF zone;
        double largeurTexte;
        QRectF jeton;
    };
    const std::vector<Cas> cas = {
        // Short: the text's width + 28, one point into the area.
        {QRectF(30, 3, 200, 22), 40, QRectF(31, 3, 68, 22)},
        // Exactly at the limit, then past it: never closer than 22 points to the area's right edge.
        {QRectF(30, 3, 200, 22), 150, QRectF(31, 3, 178, 22)},
        {QRectF(30, 3, 200, 22), 400, QRectF(31, 3, 178, 22)},
        // An area too narrow for any token gives an empty one, not a negative width.
        {QRectF(0, 0, 10, 20), 30, QRectF(1, 0, 0, 20)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(RectEnTexte(DonneRectJeton(c.zone, c.largeurTexte)), RectEnTexte(c.jeton)) << RectEnTexte(c.zone);

    const QRectF jeton(31, 3, 68, 22);
    EXPECT_EQ(RectEnTexte(DonneRectMenuJeton(jeton)), RectEnTexte(QRectF(83, 3, 16, 22)));
    EXPECT_EQ(RectEnTexte(DonneRectTexte(jeton)), RectEnTexte(QRectF(43, 3, 44, 22)));
    EXPECT_EQ(RectEnTexte(DonneRectContour(jeton)), RectEnTexte(QRectF(31, 3, 67, 22)));
}

TEST(GeometrieJeton, LigneDeBaseEtFleche) {
    // h 22, line 16 high (12 + 4 + 0): (22 − 16) / 2 + 4 = 7 above the bottom at 25.
    const QRectF texte(43, 3, 44, 22);
    EXPECT_DOUBLE_EQ(DonneLigneBase(texte, 12, 4, 0), 18);
    // Halves go away from zero: (22 − 15) / 2 + 3.0 = 6.5 → 7.
    EXPECT_DOUBLE_EQ(DonneLigneBase(texte, 12, 3, 0), 18);
    EXPECT_EQ(RectEnTexte(DonneRectFleche(texte, 18)), RectEnTexte(QRectF(84.5, 10, 8, 8)));
}

TEST(GeometrieJeton, EtatPendantLeGlisseAQuinzePoints) {
    const QRectF jeton(31, 3, 68, 22);
    struct Cas {
        QPointF point;
        int etat;
    };
    const std::vector<Cas> cas = {
        {{50, 10}, 1},        {{50, 25 + 15}, 1}, {{50, 25 + 16}, -1},
        {{31 - 15, 10}, 1},   {{31 - 16, 10}, -1}, {{99 + 16, 10}, -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DonneEtatPendantGlisse(jeton, c.point), c.etat) << c.point.x() << "," << c.point.y();
}

TEST(GeometrieJeton, CouleursDuRemplissage) {
    struct Cas {
        bool edite, active, survol;
        int etat;
        QColor attendue;
    };
    const std::vector<Cas> cas = {
        {true, true, false, 0, QColor(72, 115, 232)},
        {true, false, true, 0, QColor(126, 126, 126)},
        {false, true, true, 0, QColor(173, 194, 238)},
        {false, true, false, 0, QColor(214, 224, 247)},
        {false, false, true, 0, QColor(241, 241, 241)},
        // Pressed: blended with black at 0.2.
        {false, true, false, 1, QColor::fromRgbF(214 * 0.8f / 255, 224 * 0.8f / 255, 247 * 0.8f / 255)},
        // Dragged away: the colour at rest.
        {false, true, false, -1, QColor(214, 224, 247)},
    };
    for (const Cas& c : cas) {
        const QColor couleur = DonneCouleurRemplissage(c.edite, c.active, c.survol, c.etat);
        EXPECT_EQ(couleur.rgb(), c.attendue.rgb()) << c.edite << c.active << c.survol << c.etat;
        EXPECT_EQ(couleur.alpha(), 255);
    }
}

TEST(QuilSearchFieldFormatter, ChaqueBlancDevientUneEspace) {
    struct Cas {
        QString entree;
        QString sortie;
        bool rencontre;
    };
    const std::vector<Cas> cas = {
        {"chat", "chat", false},
        // A space counts as met, and two stay two.
        {"pomme  de", "pomme  de", true},
        {"a\tb\nc", "a b c", true},
        {"a\r\nb", "a  b", true},
        {QString::fromUtf16(u"a\u00a0b\u2028c\u0085d\u3000"), "a b c d ", true},
    };
    QuilSearchFieldFormatter formatter;
    for (const Cas& c : cas) {
        QString texte = c.entree;
        EXPECT_EQ(QuilSearchFieldFormatter::RemplaceBlancsParEspaces(texte), c.rencontre) << c.entree.toStdString();
        EXPECT_EQ(texte, c.sortie);
        texte = c.entree;
        int position = 1;
        EXPECT_EQ(formatter.validate(texte, position), QValidator::Acceptable);
        EXPECT_EQ(texte, c.sortie);
        EXPECT_EQ(position, 1);
    }
}

TEST(TypeGlisseMot, LitLeTexteEcritEtRefuseCeQuiNEstPasDeLUtf8) {
    QMimeData donnees;
    EXPECT_FALSE(type_glisse_mot::LisMotGlisse(donnees));
    type_glisse_mot::EcrisMotGlisse(donnees, QString::fromUtf16(u"vedette:élève|fr"));
    EXPECT_EQ(type_glisse_mot::LisMotGlisse(donnees), QString::fromUtf16(u"vedette:élève|fr"));

    // What another program may put under the type: bad bytes, cut sequences, overlong forms, surrogates.
    for (const QByteArray& octets : {QByteArray("chat\xff"), QByteArray("\xc3"), QByteArray("\xc0\xaf"),
                                     QByteArray("\xed\xa0\x80"), QByteArray("a\xe2\x82")}) {
        QMimeData etrangeres;
        etrangeres.setData(QString::fromLatin1(type_glisse_mot::kTypeMotGlisse), octets);
        EXPECT_TRUE(type_glisse_mot::PorteMotGlisse(etrangeres));
        EXPECT_FALSE(type_glisse_mot::LisMotGlisse(etrangeres)) << octets.toHex().toStdString();
    }
}

} // namespace
