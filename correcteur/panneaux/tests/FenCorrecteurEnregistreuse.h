#pragma once

// A corrector window for the panels' tests: it has no controller and records what the panels ask.

#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class FenCorrecteurEnregistreuse : public IFenCorrecteurCocoa {
public:
    CtrlCorrecteurImpl* controleur() const override { return nullptr; }
    QMenu* donneMenuContextuel(int) override { return nullptr; }
    void setChampRech(QWidget* champ) override { champRech = champ; }
    void prismeRechercheLibre(const QString& texte) override { recherches.push_back(texte); }
    void cmdGramDiag(quint32 tag) override { tags.push_back(tag); }
    IDefautsUtilisateur* defautsUtilisateur() const override { return nullptr; }

    QPointer<QWidget> champRech;
    std::vector<QString> recherches;
    std::vector<quint32> tags;
};
