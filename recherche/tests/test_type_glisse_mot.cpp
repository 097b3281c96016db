// The request of a dragged word read from what a page of the web engine puts on the drag: its own
// types arrive inside one entry (a pickle of UTF-16 pairs), which is read with every size checked.

#include "recherche/TypeGlisseMot.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <random>

namespace {

using namespace type_glisse_mot;

void EcrisMotPickle(QByteArray& o, quint32 v) {
    for (int i = 0; i < 4; ++i)
        o.append(char((v >> (8 * i)) & 0xff));
}

void EcrisTextePickle(QByteArray& o, const QString& t) {
    EcrisMotPickle(o, quint32(t.size()));
    for (QChar c : t) {
        o.append(char(c.unicode() & 0xff));
        o.append(char(c.unicode() >> 8));
    }
    while (o.size() % 4)
        o.append('\0');
}

// The engine's form: the payload's size, the number of pairs, then each type and value.
QByteArray FaisPickle(const std::vector<std::pair<QString, QString>>& paires) {
    QByteArray charge;
    EcrisMotPickle(charge, quint32(paires.size()));
    for (const auto& [type, valeur] : paires) {
        EcrisTextePickle(charge, type);
        EcrisTextePickle(charge, valeur);
    }
    QByteArray o;
    EcrisMotPickle(o, quint32(charge.size()));
    return o + charge;
}

const QString kRequeteGlissee = QStringLiteral("maison|||0|0||0|1");

TEST(TypeGlisseMot, LaRequeteDUnePageDuMoteurWeb) {
    QMimeData donnees;
    donnees.setText(QStringLiteral("maison"));
    donnees.setData(QString::fromLatin1(kTypeDonneesWeb),
                    FaisPickle({{QStringLiteral("application/x-autre"), QStringLiteral("é")},
                            {QString::fromLatin1(kTypeMotGlisse), kRequeteGlissee}}));
    EXPECT_TRUE(PorteMotGlisse(donnees));
    EXPECT_EQ(LisMotGlisse(donnees), std::optional<QString>(kRequeteGlissee));
    // Without the private type among them: only text.
    QMimeData autre;
    autre.setText(QStringLiteral("maison"));
    autre.setData(QString::fromLatin1(kTypeDonneesWeb), FaisPickle({{QStringLiteral("application/x-autre"), kRequeteGlissee}}));
    EXPECT_FALSE(PorteMotGlisse(autre));
    EXPECT_FALSE(LisMotGlisse(autre));
}

TEST(TypeGlisseMot, UnPickleMalFormeNeDonneRien) {
    const QString type = QString::fromLatin1(kTypeMotGlisse);
    const QByteArray bon = FaisPickle({{type, kRequeteGlissee}});
    ASSERT_EQ(LisDonneeWeb(bon, type), std::optional<QString>(kRequeteGlissee));
    auto remplace = [&](int position, quint32 valeur) {
        QByteArray o = bon;
        QByteArray v;
        EcrisMotPickle(v, valeur);
        o.replace(position, 4, v);
        return o;
    };
    const QByteArray mauvais[] = {
        QByteArray(),
        bon.left(3),
        bon.left(bon.size() - 4),         // the payload's size says more than there is
        remplace(0, 0xffffffffu),         // a payload larger than the data
        remplace(4, 1000000u),            // more pairs than the payload holds
        remplace(8, 0x80000000u),         // a negative length
        remplace(8, quint32(type.size() + 100)), // a type running past the end
        FaisPickle({{type, kRequeteGlissee}}).left(12),
    };
    for (const QByteArray& o : mauvais)
        EXPECT_FALSE(LisDonneeWeb(o, type)) << o.toHex().toStdString();
    // Noise and cuts of a good pickle: never a crash, never a value that was not there.
    std::mt19937 alea(118);
    for (int i = 0; i < 500; ++i) {
        QByteArray o = i % 2 ? bon.left(int(alea() % bon.size())) : QByteArray(int(alea() % 64), '\0');
        if (i % 2 == 0)
            for (char& c : o)
                c = char(alea() % 256);
        const std::optional<QString> lu = LisDonneeWeb(o, type);
        EXPECT_TRUE(!lu || *lu == kRequeteGlissee) << o.toHex().toStdString();
    }
}

} // namespace
