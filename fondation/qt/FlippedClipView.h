#pragma once

// A scroll area whose content starts at its top left corner, however small the content is.

#include <QScrollArea>

class FlippedClipView : public QScrollArea {
public:
    explicit FlippedClipView(QWidget* parent = nullptr) : QScrollArea(parent) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    bool isFlipped() const { return true; }
};
