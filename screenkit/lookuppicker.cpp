/*
 * Drives a code picker grid for department, doctor and drug boxes on a query screen. Focusing a
 * registered code box clears it and lists every candidate of its kind, and each textChanged
 * re-queries by prefix. Enter in the grid, or a double-click, fills the boxes from the current row
 * and clicks the screen's query button. The filling_ flag stops re-narrowing while the picker
 * itself sets code text, and selected_ records which kind the grid currently holds. Drug queries
 * are limited by a yp_style fragment chosen per pharmacy, and every database call runs inside the
 * screen's guarded so errors become message boxes.
 */
#include "screenkit/lookuppicker.h"

#include "common/codeentry.h"
#include "common/resultgrid.h"
#include "common/textroutines.h"
#include "db/database.h"
#include "screenkit/queryscreen.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace orbista {

// One registered set of widgets per kind; box(kind) returns the first box added with that kind.
struct LookupPicker::Box {
    Kind kind;
    QRadioButton* mode;
    QLineEdit* code;
    QLineEdit* name;
};

namespace {

// Shared head of every drug statement, completed by a where clause and the pharmacy's filter.
const QString kDrugColumns = QStringLiteral("select pym,code,gg,bigtype,type,name from data_yp_x");

}  // namespace

QString LookupPicker::allStatement(Kind kind, const QString& drugKindFilter) {
    switch (kind) {
        case Kind::Department:
            return QStringLiteral("select code,name from data_depa");
        case Kind::Doctor:
            return QStringLiteral("select code,name,depa from data_doctor");
        case Kind::Drug:
            break;
    }
    // The filter begins with a space, so " \n where" followed by " yp_style like '%'" reads as a
    // complete where clause.
    return kDrugColumns + QStringLiteral(" \n where") + drugKindFilter;
}

QString LookupPicker::narrowStatement(Kind kind, const QString& drugKindFilter) {
    // The typed prefix is bound, its wildcards escaped with "\".
    switch (kind) {
        case Kind::Department:
            return QStringLiteral(
                "select code,name from data_depa where code like :a1 escape '\\' order by code");
        case Kind::Doctor:
            return QStringLiteral(
                "select code,name,depa from data_doctor where code like :a1 escape '\\' order "
                "by code");
        case Kind::Drug:
            break;
    }
    // Drugs narrow on pym rather than on code; the filter comes after "and", so it must be a whole
    // condition.
    return kDrugColumns + QStringLiteral(" where  pym like :a1 escape '\\'\n and") +
           drugKindFilter + QStringLiteral("\n order by pym");
}

QString LookupPicker::drugByCodeStatement(const QString& drugKindFilter) {
    return kDrugColumns + QStringLiteral("\nwhere  code=:a1\n and") + drugKindFilter;
}

// Builds every statement text for four pharmacy names: each kind's list and narrow forms plus the
// drug-by-code form. Department and doctor texts ignore the filter, so removeDuplicates leaves one
// of each.
QStringList LookupPicker::statements() {
    QStringList all;
    for (const QString& pharmacy : {QStringLiteral("一门诊西药房"), QStringLiteral("一门诊中药房"),
                                    QStringLiteral("三门诊药房"), QStringLiteral("门诊药房")}) {
        const QString filter = drugKindFilterOf(pharmacy);
        for (Kind kind : {Kind::Department, Kind::Doctor, Kind::Drug}) {
            all << allStatement(kind, filter) << narrowStatement(kind, filter);
        }
        all << drugByCodeStatement(filter);
    }
    all.removeDuplicates();
    return all;
}

LookupPicker::LookupPicker(QueryScreen* screen, Database& db, ResultGrid* grid,
                           QAbstractButton* queryButton)
    : QObject(screen), screen_(screen), db_(db), grid_(grid), queryButton_(queryButton) {
    // Watching the grid lets Enter on it reach eventFilter; double-clicks arrive through the
    // signal connection instead.
    grid_->setObjectName(QStringLiteral("dgrid"));
    grid_->installEventFilter(this);
    connect(grid_, &ResultGrid::doubleClicked, this, [this] { gridDoubleClick(); });
}

// grid_ is a QPointer and may already be null when the screen destroyed the grid first.
LookupPicker::~LookupPicker() {
    if (grid_) {
        grid_->unbind();
    }
}

// Matching is on the exact item text; any other pharmacy, an empty name included, gets the
// permissive like '%' condition.
QString LookupPicker::drugKindFilterOf(const QString& pharmacyItem) {
    if (pharmacyItem == u"一门诊西药房" || pharmacyItem == u"二门诊西药房") {
        return QStringLiteral(" yp_style not like'20%'");
    }
    if (pharmacyItem == u"一门诊中药房" || pharmacyItem == u"二门诊中药房") {
        return QStringLiteral(" yp_style not like'01%'");
    }
    if (pharmacyItem == u"三门诊药房") {
        return QStringLiteral(" yp_style not like'&*%'");
    }
    return QStringLiteral(" yp_style like '%'");
}

void LookupPicker::addBox(Kind kind, QRadioButton* mode, QLineEdit* code, QLineEdit* name) {
    boxes_.push_back(std::make_unique<Box>(Box{kind, mode, code, name}));
    code->installEventFilter(this);
    // Every edit narrows the list unless filling_ is set, which marks text the picker is setting
    // itself.
    connect(code, &QLineEdit::textChanged, this, [this, kind] {
        if (!filling_) {
            narrow(kind);
        }
    });
}

// Returns nullptr when no box of that kind was added; enterBox and narrow dereference the result
// directly, so only kinds passed to addBox may reach them.
LookupPicker::Box* LookupPicker::box(Kind kind) {
    for (auto& b : boxes_) {
        if (b->kind == kind) {
            return b.get();
        }
    }
    return nullptr;
}

LookupPicker::Box* LookupPicker::boxOf(QObject* widget) {
    for (auto& b : boxes_) {
        if (b->code == widget) {
            return b.get();
        }
    }
    return nullptr;
}

// Always closes the previous query first, unbinding the grid before its result set is released.
void LookupPicker::open(const QString& sql, const QString& prefix, bool withPrefix) {
    close();
    Params params;
    if (withPrefix) {
        // Only narrow statements carry :a1, bound to likePrefix of the typed text.
        params.append({QStringLiteral(":a1"), likePrefix(prefix)});
    }
    candidates_ = db_.query(sql, params);
    grid_->bind(candidates_.get());
}

// Unbinding comes before reset so the grid never points at a released result.
void LookupPicker::close() {
    grid_->unbind();
    candidates_.reset();
}

void LookupPicker::enterBox(Kind kind) {
    Box* b = box(kind);
    selected_ = kind;
    // Clearing under filling_ keeps the cleared text from starting a narrow query before the full
    // list is opened.
    filling_ = true;
    b->code->clear();
    b->name->clear();
    filling_ = false;
    b->mode->setChecked(true);
    screen_->guarded([this, kind] {
        open(allStatement(kind, drugKindFilter_));
        // The grid is shown only when at least one candidate came back; an empty list closes the
        // query and shows a message instead.
        if (candidates_->isEmpty()) {
            close();
            screen_->simpleMessage(kind == Kind::Doctor
                                       ? QStringLiteral("数据库中没有符合条件的数据！")
                                       : QStringLiteral("数据库中没有符合条件的数据数据！"));
            return;
        }
        grid_->show();
    });
}

void LookupPicker::narrow(Kind kind) {
    Box* b = box(kind);
    const QString typed = b->code->text();
    // The text is captured before guarded, so the query uses what the box held at this change.
    screen_->guarded(
        [this, kind, typed] { open(narrowStatement(kind, drugKindFilter_), typed, true); });
}

void LookupPicker::pick(bool reloadDrugByCode) {
    Box* b = box(selected_);
    // Nothing happens without a box of the selected kind, an open non-empty result and a current
    // row.
    if (!b || !candidates_ || candidates_->isEmpty() || candidates_->currentRow() < 0) {
        return;
    }
    const bool ok = screen_->guarded([this, b, reloadDrugByCode] {
        if (selected_ == Kind::Drug) {
            const QString code = candidates_->text(u"code");
            const QString pym = candidates_->text(u"pym");
            const QString name = candidates_->text(u"name");
            b->code->setText(pym);  // narrows the picker again, as typing would
            b->name->setText(name);
            // Enter passes true: the grid then holds just the picked drug's row, re-queried by
            // code under the same filter. A double-click passes false and closes the query.
            if (reloadDrugByCode) {
                // The picker then holds exactly the picked drug.
                close();
                candidates_ = db_.query(
                    kDrugColumns + QStringLiteral("\nwhere  code=:a1\n and") + drugKindFilter_,
                    {{":a1", code}});
                grid_->bind(candidates_.get());
            } else {
                close();
            }
        } else {
            const QString code = candidates_->text(u"code");
            const QString name = candidates_->text(u"name");
            // Codes are set under filling_ so no narrow query replaces the candidates; Enter keeps
            // them open, while a double-click closes them.
            filling_ = true;
            b->code->setText(code);
            filling_ = false;
            b->name->setText(name);
            if (!reloadDrugByCode) {
                close();
            }
        }
    });
    // Only when guarded reported no error is the grid hidden and the screen's query button
    // clicked.
    if (ok) {
        grid_->hide();
        queryButton_->click();
    }
}

void LookupPicker::gridEnter() {
    pick(true);
}

void LookupPicker::gridDoubleClick() {
    pick(false);
}

bool LookupPicker::eventFilter(QObject* watched, QEvent* event) {
    // Focus on a registered code box re-enters it, which clears both of its boxes and lists all of
    // its candidates.
    if (event->type() == QEvent::FocusIn) {
        if (Box* b = boxOf(watched)) {
            enterBox(b->kind);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter on the grid is consumed and picks the current row.
        if (watched == grid_ && enter) {
            gridEnter();
            return true;
        }
        Box* b = boxOf(watched);
        // Drug boxes accept any text; department and doctor codes are checked as numbers at each
        // key press.
        if (b && b->kind != Kind::Drug) {
            // The text before the key takes effect must be a number.
            if (!b->code->text().isEmpty() && !isDecimalNumericText(b->code->text())) {
                screen_->message(QStringLiteral("录入为非法数值！"),
                                 QStringLiteral("系统错误提示："), PromptIcon::Question);
                b->code->clear();
                return true;
            }
            if (enter) {
                const bool rows = candidates_ && !candidates_->isEmpty();
                // Enter always moves focus to the grid for departments, but for doctors only when
                // candidates are listed; either way the key is consumed.
                if (b->kind == Kind::Department || rows) {
                    grid_->setFocus();
                }
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orbista
