/*
 * Answers the panels with whatever the test has put in its public fields, and logs menu types,
 * searches and tags in call order for the test to check afterwards.
 */
#pragma once

// A corrector window as the side panels see it, recording what they ask of it.

#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"

#include <QString>
#include <QStringList>

#include <vector>

class FenetreCocoaEssai : public IFenCorrecteurCocoa {
public:
    CtrlCorrecteurImpl* controleur() const override { return monControleur; }
    QMenu* donneMenuContextuel(int type) override {
        menus.push_back(type);
        return nullptr;
    }
    // Keeps just the latest field, without a history.
    void setChampRech(QWidget* champ) override { monChamp = champ; }
    void prismeRechercheLibre(const QString& texte) override { recherches << texte; }
    void cmdGramDiag(quint32 tag) override { tags.push_back(tag); }
    IDefautsUtilisateur* defautsUtilisateur() const override { return mesDefauts; }

    // The test sets these pointers and keeps ownership; both stay null until then, and panels
    // receive them as they are.
    CtrlCorrecteurImpl* monControleur = nullptr;
    IDefautsUtilisateur* mesDefauts = nullptr;
    QWidget* monChamp = nullptr;
    std::vector<int> menus;
    QStringList recherches;
    std::vector<quint32> tags;
};
