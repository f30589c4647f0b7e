#include "scheduling/drafteditor.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "common/windows.h"
#include "scheduling/tfrmmapadisponibilidaderascunho.h"

namespace {

// What moves a screen about: its child window frame, or its own window.
QWidget* frameOf(QWidget* screen) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) return frame;
    return screen->window();
}

// To the right of the map, kept inside the room the frame has.
void placeBeside(QWidget* window, QWidget* map) {
    QWidget* own = frameOf(window);
    const QWidget* anchor = frameOf(map);
    QPoint at(anchor->geometry().right() + 1, anchor->geometry().top());
    QRect room;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(own); frame && frame->mdiArea())
        room = frame->mdiArea()->viewport()->rect();
    if (room.isValid()) {
        at.setX(std::clamp(at.x(), 0, std::max(0, room.width() - own->width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, room.height() - own->height())));
    }
    own->move(at);
}

}  // namespace

void openDraftEditor(QWidget* map) {
    auto* editor = new orbadil::scheduling::TfrmMapaDisponibilidadeRascunho(map);
    orbadil::showChildWindow(editor);
    if (map) placeBeside(editor, map);
}
