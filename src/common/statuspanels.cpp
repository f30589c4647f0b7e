/*
 * Builds a row of stretching, selectable labels in a status bar and sets each panel's text by its
 * index in the list the constructor fills, optionally in a colour of its own.
 */
#include "common/statuspanels.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QStatusBar>

namespace orbadil {

StatusPanels::StatusPanels(QStatusBar* bar, int count, int centred) {
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("pnlStatus%1").arg(i));
        label->setAlignment((i < centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setContentsMargins(6, 0, 6, 0);
        bar->addWidget(label, 1);
        panels_ << label;
    }
}

void StatusPanels::setText(int panel, const QString& text) {
    panels_.at(panel)->setText(text);
    panels_.at(panel)->setAccessibleName(text);
    // A default palette drops any colour the coloured overload left, so plain text written after a
    // red message is no longer red.
    panels_.at(panel)->setPalette(QPalette());
}

void StatusPanels::setText(int panel, const QString& text, const QColor& colour) {
    setText(panel, text);
    // Starts from the palette just reset by setText and changes only the text colour in it.
    QPalette palette = panels_.at(panel)->palette();
    palette.setColor(QPalette::WindowText, colour);
    panels_.at(panel)->setPalette(palette);
}

QString StatusPanels::text(int panel) const {
    return panels_.at(panel)->text();
}

}  // namespace orbadil
