#pragma once

// QuilToolbarItem: a toolbar item shown as a view (buttons, a switch). Nothing enables such an item by
// itself, so it asks, each time the window validates its toolbar (Valide), the first that answers of:
// its target, the toolbar's delegate, the controller of the window that shows it. Its form in a menu
// (MetsFormeMenu), when it has one, is enabled and disabled with it.

#include <QPointer>
#include <QWidgetAction>

class QuilToolbarItem;

// Whoever decides whether a view item of the toolbar may be used.
class IValidateurBarreOutils {
public:
    virtual ~IValidateurBarreOutils() = default;
    virtual bool validateToolbarItem(const QuilToolbarItem& element) = 0;
};

class QuilToolbarItem : public QWidgetAction {
    Q_OBJECT
public:
    // The identifier is the item's objectName.
    QuilToolbarItem(const QString& identifiant, QObject* parent);

    QString DonneIdentifiant() const { return objectName(); }
    // The view the toolbar shows (owned by the item until the toolbar takes it).
    void MetsVue(QWidget* vue) { setDefaultWidget(vue); }
    QWidget* DonneVue() const { return defaultWidget(); }
    // The object the item's command goes to; null: the window that shows it.
    void MetsCible(QObject* cible) { maCible = cible; }
    QObject* DonneCible() const { return maCible; }
    // The item as a menu entry (not owned); null when it has none.
    void MetsFormeMenu(QAction* forme) { maFormeMenu = forme; }
    QAction* DonneFormeMenu() const { return maFormeMenu; }

    // Asks the validator (see above) and enables the item from its answer; an item without a view is
    // left as it is.
    void Valide();
    // Enables the item and its menu form together.
    void MetsActif(bool actif);

private:
    QPointer<QObject> maCible;
    QPointer<QAction> maFormeMenu;
};
