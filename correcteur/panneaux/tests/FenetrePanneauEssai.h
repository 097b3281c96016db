#pragma once

// The window side a details panel asks for, in tests: the controller, user defaults in memory, and
// nothing else.

#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"

#include <QCoreApplication>
#include <QString>

class FenetrePanneauEssai : public IFenCorrecteurCocoa {
public:
    CtrlCorrecteurImpl* controleur() const override { return monControleur; }
    QMenu* donneMenuContextuel(int) override { return nullptr; }
    void setChampRech(QWidget*) override {}
    void prismeRechercheLibre(const QString&) override {}
    void cmdGramDiag(quint32) override {}
    IDefautsUtilisateur* defautsUtilisateur() const override {
        return const_cast<DefautsEnMemoire*>(&defauts);
    }

    CtrlCorrecteurImpl* monControleur = nullptr;
    DefautsEnMemoire defauts;
};

// Where the tests write their pictures: beside the test program, in the build folder.
inline QString ImageEssai(const char* nom) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromLatin1(nom);
}
