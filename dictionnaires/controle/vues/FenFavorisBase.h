#pragma once

// What the two favourites sheets share: a window-modal dialog opened on its owner's window, a header,
// the language bar (two exclusive buttons, shown only with multilingual display), the table of the
// favourites of one language, the delete and finishing buttons. Escape clicks the finishing button on
// the next turn of the event loop. The twins say which columns, which rows and how a row is deleted.

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class DelegueMargesFavoris;
class ModeleFavoris;
class ProxyTriFavoris;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;
struct LigneFavori;

class FenFavorisBase : public QDialog {
    Q_OBJECT
public:
    ~FenFavorisBase() override;

    // 1 French, 2 English.
    int langue() const { return maLangue; }
    // Shows that language's favourites (the language bar follows).
    void setLangue(int langue);

    QTableView* tableView() const { return monTableau; }
    QPushButton* boutonSupprimer() const { return monBoutonSupprimer; }
    QPushButton* boutonTerminer() const { return monBoutonTerminer; }
    // The language buttons, in their order on the bar (empty without multilingual display), with their
    // language as the button group's id.
    QWidget* barreSelectionLangue() const { return maBarreLangue; }
    QButtonGroup* boutonsLangue() const { return mesBoutonsLangue; }
    ModeleFavoris* modele() const { return monModele; }

    // The rows on display, built on demand; drops them with setCacheTableau.
    const std::vector<LigneFavori>& cacheTableau() const;
    void videCacheTableau();

public slots:
    void toggleLangue(int langue);
    void supprimer();
    void terminer();

protected:
    // `multilingue`: whether to offer the language bar; none reads the shared linguistic preferences.
    FenFavorisBase(int langue, std::optional<bool> multilingue, QWidget* parent);
    // Builds the sheet: the twins call it once their controller is set.
    void Construis(const QString& titre, const QStringList& identifiants, const QStringList& titres);
    virtual std::vector<LigneFavori> ConstruisLignes() = 0;
    // Deletes the rows (keys of the cache, in the table's order).
    virtual void SupprimeLignes(const std::vector<std::uint64_t>& cles) = 0;
    // The language changed on the bar.
    virtual void LangueChoisie(int) {}
    // Escape: the finishing button, on the next turn of the event loop.
    void reject() override;

private:
    void ConstruisBarreLangue();
    // The rows again, in the controller's order (the sort indicator cleared).
    void Recharge();

    int maLangue;
    bool monMultilingue;
    QLabel* monEntete = nullptr;
    QWidget* maBarreLangue = nullptr;
    QButtonGroup* mesBoutonsLangue = nullptr;
    QTableView* monTableau = nullptr;
    ModeleFavoris* monModele = nullptr;
    ProxyTriFavoris* monProxy = nullptr;
    DelegueMargesFavoris* monDelegue = nullptr;
    QPushButton* monBoutonSupprimer = nullptr;
    QPushButton* monBoutonTerminer = nullptr;
};
