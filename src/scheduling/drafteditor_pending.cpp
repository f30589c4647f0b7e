#include <QString>

#include "common/messages.h"
#include "scheduling/drafteditor.h"

// Until the draft editor is built, its button says so as the menu does for unbuilt screens.
void openDraftEditor(QWidget*) {
    orbadil::MessageService::current().information(
        QStringLiteral("A tela \"%1\" ainda não está disponível nesta versão.")
            .arg(QStringLiteral("Mapa de disponibilidade (Temporário)")));
}
