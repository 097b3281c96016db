#pragma once

// FenAlerte: the holder of a native window that an alert takes as its parent. Any caller may build
// one on the stack around a window to give an alert a parent; a null window means an alert without
// parent. The window is only carried here, never used: this header stays free of Qt.

class QWidget;

class FenAlerte {
public:
    explicit FenAlerte(QWidget* fenetre = nullptr) : maFenetre(fenetre) {}
    FenAlerte(const FenAlerte&) = delete;
    FenAlerte& operator=(const FenAlerte&) = delete;
    virtual ~FenAlerte() = default;

    // The window that parents alerts, or null. The corrector window answers it only while it is
    // visible.
    virtual QWidget* DonneFenetre() const { return maFenetre; }

protected:
    void MetsFenetre(QWidget* fenetre) { maFenetre = fenetre; }

private:
    QWidget* maFenetre;
};
