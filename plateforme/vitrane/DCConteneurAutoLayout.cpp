#include "vitrane/DCConteneurAutoLayout.h"

#include <QLayout>
#include <QPointer>

#include <algorithm>

std::vector<QRect> DonneCadresAutoLayout(const QRect& cadre, const QMargins& padding, QSize espacement,
                                         bool colonne, const std::vector<ElementAutoLayout>& elements) {
    std::vector<QRect> cadres;
    cadres.reserve(elements.size());
    const QRect interieur = cadre.marginsRemoved(padding);
    int position = colonne ? interieur.top() : interieur.left();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ElementAutoLayout& e = elements[i];
        if (i > 0)
            position += e.espaceAvant >= 0 ? e.espaceAvant : (colonne ? espacement.height() : espacement.width());
        if (colonne) {
            cadres.emplace_back(interieur.left() - e.debordementAvant, position,
                                interieur.width() + e.debordementAvant + e.debordementApres, e.taille.height());
            position += e.taille.height();
        } else {
            cadres.emplace_back(position, interieur.top() - e.debordementAvant, e.taille.width(),
                                interieur.height() + e.debordementAvant + e.debordementApres);
            position += e.taille.width();
        }
    }
    return cadres;
}

QSize DonneTailleAutoLayout(const QMargins& padding, QSize espacement, bool colonne,
                            const std::vector<ElementAutoLayout>& elements) {
    int long_ = 0;
    int large = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ElementAutoLayout& e = elements[i];
        if (i > 0)
            long_ += e.espaceAvant >= 0 ? e.espaceAvant : (colonne ? espacement.height() : espacement.width());
        long_ += colonne ? e.taille.height() : e.taille.width();
        large = std::max(large, colonne ? e.taille.width() : e.taille.height());
    }
    const QSize taille = colonne ? QSize(large, long_) : QSize(long_, large);
    return taille.grownBy(padding);
}

// The container's layout: its items in the order added, placed by the plain function above.
class DCConteneurAutoLayout::Disposition : public QLayout {
public:
    explicit Disposition(DCConteneurAutoLayout* conteneur) : QLayout(conteneur), monConteneur(conteneur) {
        setContentsMargins(0, 0, 0, 0);
    }
    ~Disposition() override {
        while (!mesItems.empty()) {
            delete mesItems.back();
            mesItems.pop_back();
        }
    }
    void addItem(QLayoutItem* item) override { mesItems.push_back(item); }
    int count() const override { return static_cast<int>(mesItems.size()); }
    QLayoutItem* itemAt(int i) const override {
        return i >= 0 && i < count() ? mesItems[static_cast<std::size_t>(i)] : nullptr;
    }
    QLayoutItem* takeAt(int i) override {
        if (i < 0 || i >= count())
            return nullptr;
        QLayoutItem* item = mesItems[static_cast<std::size_t>(i)];
        mesItems.erase(mesItems.begin() + i);
        return item;
    }
    std::vector<ElementAutoLayout> Elements() const {
        std::vector<ElementAutoLayout> elements;
        for (QLayoutItem* item : mesItems) {
            ElementAutoLayout e = monConteneur->DonneElement(item->widget());
            e.taille = item->sizeHint();
            elements.push_back(e);
        }
        return elements;
    }
    QSize sizeHint() const override {
        return DonneTailleAutoLayout(monConteneur->padding(), monConteneur->espacement(), monConteneur->estColonne(),
                                     Elements());
    }
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect& cadre) override {
        QLayout::setGeometry(cadre);
        const std::vector<QRect> cadres = DonneCadresAutoLayout(cadre, monConteneur->padding(),
                                                                monConteneur->espacement(), monConteneur->estColonne(),
                                                                Elements());
        // Straight to the widgets: an item would keep a separator inside the container's rectangle.
        for (std::size_t i = 0; i < cadres.size(); ++i) {
            if (QWidget* vue = mesItems[i]->widget())
                vue->setGeometry(cadres[i]);
            else
                mesItems[i]->setGeometry(cadres[i]);
        }
    }

    struct Extra {
        QPointer<QWidget> vue;
        int espaceAvant = -1;
        int avant = 0;
        int apres = 0;
    };
    std::vector<Extra> mesExtras;

private:
    DCConteneurAutoLayout* monConteneur;
    std::vector<QLayoutItem*> mesItems;
};

DCConteneurAutoLayout::DCConteneurAutoLayout(QWidget* parent)
    : QWidget(parent), maDisposition(new Disposition(this)) {}

DCConteneurAutoLayout::~DCConteneurAutoLayout() = default;

void DCConteneurAutoLayout::ajouteSousVue(QWidget* vue) {
    if (!vue)
        return;
    maDisposition->addWidget(vue);
}

std::vector<QWidget*> DCConteneurAutoLayout::DonneSousVues() const {
    std::vector<QWidget*> vues;
    for (int i = 0; i < maDisposition->count(); ++i)
        if (QWidget* vue = maDisposition->itemAt(i)->widget())
            vues.push_back(vue);
    return vues;
}

void DCConteneurAutoLayout::setPadding(int haut, int gauche, int bas, int droite) {
    monPadding = QMargins(gauche, haut, droite, bas);
    maDisposition->invalidate();
}

void DCConteneurAutoLayout::setEspacement(int horizontal, int vertical) {
    monEspacement = QSize(horizontal, vertical);
    maDisposition->invalidate();
}

void DCConteneurAutoLayout::setColonne(bool colonne) {
    maColonne = colonne;
    maDisposition->invalidate();
}

void DCConteneurAutoLayout::MetsEspaceAvant(QWidget* vue, int espace) {
    for (auto& e : maDisposition->mesExtras)
        if (e.vue == vue) {
            e.espaceAvant = espace;
            maDisposition->invalidate();
            return;
        }
    maDisposition->mesExtras.push_back({vue, espace, 0, 0});
    maDisposition->invalidate();
}

void DCConteneurAutoLayout::MetsDebordement(QWidget* vue, int avant, int apres) {
    for (auto& e : maDisposition->mesExtras)
        if (e.vue == vue) {
            e.avant = avant;
            e.apres = apres;
            maDisposition->invalidate();
            return;
        }
    maDisposition->mesExtras.push_back({vue, -1, avant, apres});
    maDisposition->invalidate();
}

ElementAutoLayout DCConteneurAutoLayout::DonneElement(const QWidget* vue) const {
    ElementAutoLayout element;
    for (const auto& e : maDisposition->mesExtras)
        if (e.vue == vue) {
            element.espaceAvant = e.espaceAvant;
            element.debordementAvant = e.avant;
            element.debordementApres = e.apres;
        }
    if (vue)
        element.taille = vue->sizeHint();
    return element;
}

QSize DCConteneurAutoLayout::sizeHint() const {
    return maDisposition->sizeHint();
}
