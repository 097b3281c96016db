#pragma once

// A picture set for the page's tests and bench: the shipped plates and index, copied into the build
// folder, with a few additions that the shipped set lacks:
//  - a word with three illustrations ("trio": the bicycle, the house, the face) and one with thirty
//    ("trente", the five plates in turn);
//  - a sub-image of the house that repeats the label of its first sub-image (1120), with label 1104;
//  - a screen [6, 0] named by 5001 whose one sub-image (5002, label 5003) has the rectangle of the
//    picture's top left quarter, opened by thumbnail 7; thumbnail 8 opens it too, from bytes that do
//    not decode; the word "essai" shows both;
//  - a screen [7, 0] named by 5010 whose single sub-image carries that very label (thumbnail 9).

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <stdexcept>

namespace essai_illustrations {

inline QJsonObject Entree(int numero, const char* nom) {
    return QJsonObject{{"numero", numero}, {"nom", QString::fromUtf8(nom)}};
}

inline void CopieDossier(const QString& source, const QString& cible) {
    QDir().mkpath(cible);
    for (const QString& nom : QDir(source).entryList(QDir::Files)) {
        QFile::remove(cible + "/" + nom);
        QFile::copy(source + "/" + nom, cible + "/" + nom);
    }
}

// Writes the set into <dossier>/illustrations and returns <dossier>, a data folder for
// lexivor::MetsDossiersDonnees.
inline QString PrepareDonnees(const QString& dossier, const QString& sources) {
    const QString cible = dossier + "/illustrations";
    QDir(cible).removeRecursively();
    CopieDossier(sources + "/illustrations/ecrans", cible + "/ecrans");
    CopieDossier(sources + "/illustrations/vignettes", cible + "/vignettes");
    QFile::copy(sources + "/illustrations/IconeVisuel.png", cible + "/IconeVisuel.png");
    QFile casse(cible + "/vignettes/casse.svg");
    if (!casse.open(QIODevice::WriteOnly))
        throw std::runtime_error("vignette d'essai");
    casse.write("pas une image du tout");
    casse.close();

    QFile index(sources + "/illustrations/index.json");
    if (!index.open(QIODevice::ReadOnly))
        throw std::runtime_error("index des illustrations");
    QJsonObject racine = QJsonDocument::fromJson(index.readAll()).object();

    QJsonArray entrees = racine["entrees"].toArray();
    entrees.append(Entree(5001, "Écran d’essai"));
    entrees.append(Entree(5002, "la partie haute"));
    entrees.append(Entree(5003, "le détail"));
    entrees.append(Entree(5010, "Écran seul"));
    racine["entrees"] = entrees;

    QJsonArray ecrans = racine["ecrans"].toArray();
    for (qsizetype i = 0; i < ecrans.size(); ++i) {
        QJsonObject ecran = ecrans[i].toObject();
        if (ecran["etiquette"].toInt() != 1101)
            continue;
        QJsonArray sousImages = ecran["sousImages"].toArray();
        sousImages.append(QJsonObject{{"numero", 203}, {"etiquette", 1120}, {"etiquettes", QJsonArray{1104}}});
        ecran["sousImages"] = sousImages;
        ecrans[i] = ecran;
    }
    const QJsonObject illustration{{"numero", 9601},      {"cadre", QJsonArray{0, 0, 10000, 10000}},
                                   {"points", QJsonArray{}}, {"liens", QJsonArray{}},
                                   {"crochets", QJsonArray{}}, {"etiquettes", QJsonArray{}}};
    ecrans.append(QJsonObject{
        {"ecran", QJsonArray{6, 0}},
        {"etiquette", 5001},
        {"image", "ecrans/arbre.svg"},
        {"illustrations", QJsonArray{illustration}},
        {"sousImages", QJsonArray{QJsonObject{
                           {"numero", 601}, {"etiquette", 5002}, {"etiquettes", QJsonArray{5003}},
                           {"rect", QJsonArray{0, 0, 0.5, 0.5}}}}}});
    QJsonObject illustrationSeule = illustration;
    illustrationSeule["numero"] = 9701;
    ecrans.append(QJsonObject{{"ecran", QJsonArray{7, 0}},
                              {"etiquette", 5010},
                              {"image", "ecrans/arbre.svg"},
                              {"illustrations", QJsonArray{illustrationSeule}},
                              {"sousImages", QJsonArray{QJsonObject{
                                                 {"numero", 701}, {"etiquette", 5010}, {"etiquettes", QJsonArray{5010}}}}}});
    racine["ecrans"] = ecrans;

    QJsonArray vignettes = racine["illustrations"].toArray();
    vignettes.append(QJsonObject{{"type", 7}, {"ecran", 5001}, {"vignette", "vignettes/arbre.svg"}});
    vignettes.append(QJsonObject{{"type", 8}, {"ecran", 5001}, {"vignette", "vignettes/casse.svg"}});
    vignettes.append(QJsonObject{{"type", 9}, {"ecran", 5010}, {"vignette", "vignettes/arbre.svg"}});
    const int ecransPlanches[] = {1001, 1101, 1201, 1301, 1401};
    const char* fichiers[] = {"bicyclette", "maison", "arbre", "visage", "cuisine"};
    QJsonArray trente;
    for (int i = 0; i < 30; ++i) {
        vignettes.append(QJsonObject{{"type", 101 + i},
                                     {"ecran", ecransPlanches[i % 5]},
                                     {"vignette", QStringLiteral("vignettes/%1.svg").arg(QLatin1String(fichiers[i % 5]))}});
        trente.append(101 + i);
    }
    racine["illustrations"] = vignettes;

    QJsonArray mots = racine["mots"].toArray();
    mots.append(QJsonObject{{"vedette", "trio"}, {"identifiant", 9001}, {"illustrations", QJsonArray{1, 2, 4}}});
    mots.append(QJsonObject{{"vedette", "essai"}, {"identifiant", 9002}, {"illustrations", QJsonArray{7, 8}}});
    mots.append(QJsonObject{{"vedette", "trente"}, {"identifiant", 9003}, {"illustrations", trente}});
    racine["mots"] = mots;

    QFile sortie(cible + "/index.json");
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("index d'essai");
    sortie.write(QJsonDocument(racine).toJson());
    return dossier;
}

} // namespace essai_illustrations
