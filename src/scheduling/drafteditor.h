#pragma once
class QWidget;
// Opens the draft editor beside the availability map.
void openDraftEditor(QWidget* map);
