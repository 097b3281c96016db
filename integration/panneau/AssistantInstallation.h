#pragma once

// The installation assistant: one page per pane plug-in found in its folder (in the order of their
// file names), then a closing page. It tells each pane when it is entered and in which direction, asks
// it before leaving forward, and lets a pane move on by itself.

#include "InterfacePanneau.h"

#include <QWizard>

#include <memory>
#include <string>
#include <vector>

class AssistantInstallation final : public QWizard, public HotePanneau {
    Q_OBJECT

public:
    // `dossierPanneaux`: where the plug-ins lie ("Panneau*.so", trusted ones only); `racineMachine`: the
    // machine the panes install onto (HotePanneau::racineMachine).
    AssistantInstallation(std::string prefixeCible, const std::string& dossierPanneaux, bool installationReussie,
                          std::string racineMachine = {}, QWidget* parent = nullptr);
    ~AssistantInstallation() override;

    // ---- HotePanneau
    void gotoNextPane() override;
    bool installationReussie() const override { return monInstallationReussie; }
    std::string prefixeCible() const override { return monPrefixeCible; }
    std::string racineMachine() const override { return maRacineMachine; }

    // The panes, in page order.
    std::vector<PanneauInstallateur*> panneaux() const;
    // The page id of the closing page.
    int pageFin() const { return maPageFin; }

    // The folders of the running assistant: its installation's prefix (or its build tree's root) and
    // the folder of its plug-ins.
    static std::string PrefixeProgramme();
    static std::string DossierPanneauxProgramme(const std::string& prefixe);

private:
    class PagePanneau;
    void PageChangee(int id);

    std::string monPrefixeCible;
    std::string maRacineMachine;
    bool monInstallationReussie;
    std::vector<PagePanneau*> mesPages;
    int maPageFin = -1;
    int maPagePrecedente = -1;
};
