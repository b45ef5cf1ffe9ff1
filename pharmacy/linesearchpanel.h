#pragma once

#include <QLineEdit>
#include <QRadioButton>
#include <QString>

#include <utility>

class QGridLayout;
class QGroupBox;
class QWidget;

namespace orbista {

class FormKit;

// The search panel of the pharmacy's line windows (the dispensing lists and the priced lines):
// one radio button per way of narrowing the lines — by clerk, all of them, department, doctor,
// prescription number or drug — each beside the boxes it reads. Every window names the
// controls alike (rbman, editman, RadioButton1, rbdepa …), which its handlers and tests rely on.
struct LineSearchPanel {
    // What differs between the windows: the clerk they mean and the sizes of the code boxes.
    struct Captions {
        QString clerk;       // "按照发药人员查询:" or "按照批价人员进行查询："
        QString department;  // "按照部门进行查：" …
        QString doctor;
        int codeWidth = 60;  // the department, doctor and drug code boxes
        int prescriptionWidth = 120;
    };

    QRadioButton* clerkMode = nullptr;  // rbman
    QLineEdit* clerk = nullptr;         // editman: the clerk's name, a prefix
    QRadioButton* allMode = nullptr;    // RadioButton1
    QRadioButton* departmentMode = nullptr;
    QLineEdit* departmentCode = nullptr;
    QLineEdit* department = nullptr;  // Editdepa: the name the code stands for
    QRadioButton* doctorMode = nullptr;
    QLineEdit* doctorCode = nullptr;
    QLineEdit* doctor = nullptr;
    QRadioButton* prescriptionMode = nullptr;
    QLineEdit* prescription = nullptr;  // Editfycode: seven digits at most
    QRadioButton* drugMode = nullptr;
    QLineEdit* drugCode = nullptr;  // Editypcode: the drug's pinyin initials
    QLineEdit* drugName = nullptr;

    // The controls in the order the clerk tabs through them.
    static LineSearchPanel build(FormKit& kit, const Captions& captions);

    // Three rows of two modes each (clerk | all, department | doctor, prescription | drug).
    QGridLayout* pairedRows() const;
    // One mode a row inside a frame, the all-lines mode at the end of the first.
    QGroupBox* oneColumn(QWidget* parent) const;

    // The mode whose button is on, as the window's own mode enum (whose values carry these
    // names); `none` when no button is on.
    template <typename Mode>
    Mode chosen(Mode none) const {
        const std::pair<QRadioButton*, Mode> modes[] = {{allMode, Mode::All},
                                                        {clerkMode, Mode::Clerk},
                                                        {departmentMode, Mode::Department},
                                                        {doctorMode, Mode::Doctor},
                                                        {prescriptionMode, Mode::Prescription},
                                                        {drugMode, Mode::Drug}};
        for (const auto& [button, mode] : modes) {
            if (button->isChecked()) {
                return mode;
            }
        }
        return none;
    }
    // The text the chosen mode compares: the clerk, department, doctor, prescription number or
    // drug name; empty for all lines or no mode.
    QString chosenText() const;
};

}  // namespace orbista
