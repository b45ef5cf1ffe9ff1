#pragma once

#include "screenkit/boundresult.h"
#include "screenkit/queryscreen.h"

class QLineEdit;
class QPushButton;

namespace orbista {

class Database;

// Drug master query ("药品基础信息查询"): the western-medicine catalogue searched by pinyin
// prefix as the user types, the current drug's details with its price margin beside the
// list. Prints nothing and reads only.
class Tfrmmz_xyf_ypinfo : public QueryScreen {
    Q_OBJECT
  public:
    explicit Tfrmmz_xyf_ypinfo(Database& db, QWidget* owner = nullptr);
    ~Tfrmmz_xyf_ypinfo() override;

    void FormActivate() override;
    void Edit1Change();

  private:
    struct Ui {
        QLineEdit* mnemonic;
        QPushButton* queryButton;
        QPushButton* closeButton;
        ResultGrid* drugsGrid;
    };
    Ui buildForm();

    Database& db_;
    const Ui ui_;
    BoundResult ADOQueryyp_x;
};

}  // namespace orbista
