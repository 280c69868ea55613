#pragma once
// The picker of a catalogue core: an edit box with the catalogue's names to drop down. Typing
// narrows a list under it to the cores that the text matches ("25": the E 25 sizes); Up and Down
// go through the list, Enter or a click picks the core. Enter on a text that names one core
// alone picks it too; leaving the box with a text that picks nothing brings back the name of the
// core shown. It shows the name of the core picked, or nothing once the design is no longer that
// core (ShowCore). Both lists, the narrowed one and the box's own, are in the box's font and open
// within the part of the screen that the box's window covers: under the box, or above it where
// there is no room under it.

#include <QComboBox>

#include <array>

class QCompleter;
class QStringListModel;

namespace uc3842 {

struct ECore;

class CorePicker : public QComboBox {
    Q_OBJECT
public:
    explicit CorePicker(QWidget* parent = nullptr);

    // The core shown, null for none.
    const ECore* Core() const { return m_core; }
    void ShowCore(const ECore* core);

signals:
    // A core picked by the user.
    void Picked(const ECore& core);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Narrow(const QString& typed);
    void Pick(const QString& name);
    // The narrowed list and the box's own: each a window of its own, which takes no font from
    // the box by itself.
    std::array<QWidget*, 2> Lists() const;
    void Place(QWidget* list) const;

    QCompleter* m_completer;
    QStringListModel* m_matches;
    const ECore* m_core = nullptr;
};

} // namespace uc3842
