/*
 * Builds the pharmacy line windows' search panel, places it in one of two layouts, and reads what
 * the chosen mode compares. build creates the controls in tab order under fixed object names;
 * pairedRows and oneColumn place those same widgets, so a window uses only one of them.
 * chosenText, like the chosen template, returns the value of the first checked button in a fixed
 * order.
 */
#include "pharmacy/linesearchpanel.h"

#include "screenkit/formkit.h"

#include <QGridLayout>
#include <QGroupBox>

namespace orbista {

LineSearchPanel LineSearchPanel::build(FormKit& kit, const Captions& captions) {
    LineSearchPanel p;
    // The object names are fixed whatever the captions say.
    p.clerkMode = kit.mode("rbman", captions.clerk);
    p.clerk = kit.edit("editman", 120);
    p.allMode = kit.mode("RadioButton1", QStringLiteral("查询全部数据"));
    p.departmentMode = kit.mode("rbdepa", captions.department);
    p.departmentCode = kit.edit("editdepacode", captions.codeWidth);
    p.department = kit.edit("Editdepa", 120);
    p.doctorMode = kit.mode("rbdoctor", captions.doctor);
    p.doctorCode = kit.edit("Editdoctorcode", captions.codeWidth);
    p.doctor = kit.edit("Editdoctor", 120);
    p.prescriptionMode = kit.mode("rbfycode", QStringLiteral("按照处方号查询:"));
    p.prescription = kit.edit("Editfycode", captions.prescriptionWidth);
    // Prescription numbers are limited to seven characters.
    p.prescription->setMaxLength(7);
    p.drugMode = kit.mode("rbyp", QStringLiteral("按照药品名称查询:"));
    p.drugCode = kit.edit("Editypcode", captions.codeWidth);
    p.drugName = kit.edit("Editypname", 160);
    return p;
}

QGridLayout* LineSearchPanel::pairedRows() const {
    // The layout has no parent; the caller adds it to its page.
    auto* modes = new QGridLayout;
    modes->addWidget(clerkMode, 0, 0);
    // Column 1 holds the boxes of the modes in column 0, column 3 those of the modes in column 2;
    // clerk and prescription have no partner boxes on their right.
    modes->addLayout(FormKit::row({clerk, RowItem::stretch()}), 0, 1);
    modes->addWidget(allMode, 0, 2);
    modes->addWidget(departmentMode, 1, 0);
    modes->addLayout(FormKit::row({departmentCode, department, RowItem::stretch()}), 1, 1);
    modes->addWidget(doctorMode, 1, 2);
    modes->addLayout(FormKit::row({doctorCode, doctor, RowItem::stretch()}), 1, 3);
    modes->addWidget(prescriptionMode, 2, 0);
    modes->addLayout(FormKit::row({prescription, RowItem::stretch()}), 2, 1);
    modes->addWidget(drugMode, 2, 2);
    modes->addLayout(FormKit::row({drugCode, drugName, RowItem::stretch()}), 2, 3);
    return modes;
}

QGroupBox* LineSearchPanel::oneColumn(QWidget* parent) const {
    // The frame gets the given parent and owns the grid it lays out.
    auto* frame = new QGroupBox(parent);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(clerkMode, 0, 0);
    grid->addWidget(clerk, 0, 1, 1, 2);
    grid->addWidget(allMode, 0, 3);
    grid->addWidget(departmentMode, 1, 0);
    grid->addWidget(departmentCode, 1, 1);
    grid->addWidget(department, 1, 2);
    grid->addWidget(doctorMode, 2, 0);
    grid->addWidget(doctorCode, 2, 1);
    grid->addWidget(doctor, 2, 2);
    grid->addWidget(prescriptionMode, 3, 0);
    grid->addWidget(prescription, 3, 1, 1, 2);
    grid->addWidget(drugMode, 4, 0);
    grid->addWidget(drugCode, 4, 1);
    // The drug name spans columns 2 and 3 so it lines up with the all-lines button above.
    grid->addWidget(drugName, 4, 2, 1, 2);
    return frame;
}

QString LineSearchPanel::chosenText() const {
    // The department and doctor modes return the name boxes, not the code boxes; the all-lines
    // mode is left out, so it gives an empty text.
    const std::pair<QRadioButton*, QLineEdit*> boxes[] = {{clerkMode, clerk},
                                                          {departmentMode, department},
                                                          {doctorMode, doctor},
                                                          {prescriptionMode, prescription},
                                                          {drugMode, drugName}};
    for (const auto& [button, box] : boxes) {
        if (button->isChecked()) {
            return box->text();
        }
    }
    return {};
}

}  // namespace orbista
