/*
 * Shows a modal Qt message box built from a style number and returns the number of the button
 * chosen. The low four bits pick a list of button-and-answer pairs, bits 4 to 6 pick the icon, and
 * bits 8 and 9 pick the default button. The escape button is then set from the same list. Once the
 * box closes, the clicked button is mapped back to its answer.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

int showMessageBox(QWidget* parent, const QString& text, int style, const QString& title) {
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (style & 0x0F) {
    case 1:
        choices = {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}};
        break;
    case 2:
        choices = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}};
        break;
    case 3:
        choices = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}};
        break;
    case 4:
        choices = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}};
        break;
    case 5:
        choices = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}};
        break;
    default:
        choices = {{QMessageBox::Ok, 1}};
        break;
    }
    QMessageBox box(parent);
    box.setWindowTitle(title);
    // The texts quote names and values as they are stored: never markup.
    box.setTextFormat(Qt::PlainText);
    // Carriage returns become line feeds so that line breaks show in plain text.
    box.setText(QString(text).replace(QChar(13), QChar(10)));
    switch (style & 0x70) {
    case 16:
        box.setIcon(QMessageBox::Critical);
        break;
    case 32:
        box.setIcon(QMessageBox::Question);
        break;
    case 48:
        box.setIcon(QMessageBox::Warning);
        break;
    case 64:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    for (const Choice& choice : choices)
        box.addButton(choice.button);
    // Bits 8 and 9 give the default's index, kept within the list: style 512 with OK/Cancel asks
    // for index 2, which is clamped to 1, so Cancel is the default.
    const size_t defaultIndex = std::min<size_t>((style & 0x300) >> 8, choices.size() - 1);
    box.setDefaultButton(choices[defaultIndex].button);
    // Escape answers Cancel where there is one, else No, else the only button.
    for (const Choice& choice : choices) {
        // Cancel always takes escape. No takes it only while no escape button is set yet.
        if (choice.answer == 2 || (choice.answer == 7 && !box.escapeButton()))
            box.setEscapeButton(choice.button);
    }
    if (choices.size() == 1)
        box.setEscapeButton(choices.front().button);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice& choice : choices) {
        if (choice.button == clicked)
            return choice.answer;
    }
    // When no listed button was clicked, a one-button box answers with its only choice and any
    // other box answers 2 (Cancel).
    return choices.size() == 1 ? choices.front().answer : 2;
}
