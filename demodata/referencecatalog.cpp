/*
 * Builds the one shared ReferenceCatalog on first use. It loads departments, doctors, operators,
 * drug lists and fees, then indexes them into per-department doctor lists, per-role operator
 * lists, per-kind drug pools and per-pharmacy staff lists. Lookups by name scan the lists for the
 * first exact match.
 */
#include "demodata/referencecatalog.h"

namespace orbista::demo {

namespace {

// Grades as compared by the screens: surrounding blanks do not count.
std::string trimmed(const std::string& text) {
    // Only spaces are stripped, not tabs. A grade of only blanks becomes empty, and "  收费员 "
    // becomes "收费员".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every drug index lands in exactly one pool. Western drugs are split by their big type first,
// then by injection or oral. The pools hold indices into catalog.drugs, so they must be filled
// after drugs is set.
void sortIntoPools(ReferenceCatalog& catalog) {
    for (std::size_t i = 0; i < catalog.drugs.size(); ++i) {
        const Drug& drug = catalog.drugs[i];
        const int index = static_cast<int>(i);
        switch (drug.kind) {
            case GoodsKind::Western:
                if (drug.bigType == "输液类") {
                    catalog.infusionBases.push_back(index);
                } else if (drug.injection) {
                    catalog.westernInjections.push_back(index);
                } else {
                    catalog.westernOral.push_back(index);
                }
                break;
            case GoodsKind::Patent:
                (drug.injection ? catalog.patentInjections : catalog.patentOral).push_back(index);
                break;
            case GoodsKind::Herbal:
                catalog.herbs.push_back(index);
                break;
            case GoodsKind::Material:
                catalog.materials.push_back(index);
                break;
            case GoodsKind::LowValue:
                catalog.lowValue.push_back(index);
                break;
        }
    }
}

ReferenceCatalog build() {
    ReferenceCatalog catalog;
    catalog.hospital = "华阳县人民医院";
    catalog.departments = hospitalDepartments();
    catalog.doctors = hospitalDoctors(catalog.departments);
    // doctorsOf is sized to the departments before it is filled, so each doctor's department must
    // be a valid department index.
    catalog.doctorsOf.resize(catalog.departments.size());
    for (std::size_t i = 0; i < catalog.doctors.size(); ++i) {
        catalog.doctorsOf[static_cast<std::size_t>(catalog.doctors[i].department)].push_back(
            static_cast<int>(i));
    }
    catalog.operators = hospitalOperators();
    for (std::size_t i = 0; i < catalog.operators.size(); ++i) {
        const std::string grade = trimmed(catalog.operators[i].grade);
        const int index = static_cast<int>(i);
        // Two grades both count as cashiers. A grade matching none of these leaves the operator
        // out of every role list.
        if (grade == "收费员" || grade == "门诊管理") {
            catalog.cashiers.push_back(index);
        } else if (grade == "住院管理") {
            catalog.inpatientClerks.push_back(index);
        } else if (grade == "系统管理员") {
            catalog.administrators.push_back(index);
        } else if (grade == "药房管理") {
            catalog.pharmacists.push_back(index);
        } else if (grade == "药库管理") {
            catalog.warehouseKeepers.push_back(index);
        }
    }
    catalog.westernBigTypes = westernBigTypeList();
    catalog.chineseBigTypes = chineseBigTypeList();
    catalog.westernOrigins = westernOriginList();
    catalog.chineseOrigins = chineseOriginList();
    catalog.drugs = drugCatalogue(catalog.westernOrigins);
    catalog.outpatientFees = outpatientFeeList();
    sortIntoPools(catalog);
    // One list per pharmacy, in the same order as PharmacyDesk's kRanges, which reads it as
    // pharmacyStaff[pharmacy]. A name with no match is stored as -1.
    const std::vector<std::vector<const char*>> dispensers = {
        {"何建军", "高淑珍"}, {"罗小兵"}, {"梁红"},
        {"罗小兵", "冯玉梅"}, {"宋晓东"}, {"谢春燕", "冯玉梅"},
    };
    for (const auto& names : dispensers) {
        std::vector<int> staff;
        for (const char* name : names) {
            staff.push_back(catalog.operatorNamed(name));
        }
        catalog.pharmacyStaff.push_back(staff);
    }
    return catalog;
}

// Returns the first exact match, or -1 when none matches.
template <typename T>
int indexNamed(const std::vector<T>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

const ReferenceCatalog& ReferenceCatalog::instance() {
    // The function-local static is built once on the first call, and the language makes that
    // initialisation thread-safe.
    static const ReferenceCatalog catalog = build();
    return catalog;
}

int ReferenceCatalog::departmentNamed(const std::string& name) const {
    return indexNamed(departments, name);
}

int ReferenceCatalog::drugNamed(const std::string& name) const {
    // Unlike the other lookups, an unknown drug name throws instead of returning -1.
    const int index = indexNamed(drugs, name);
    if (index < 0) {
        throw DemoError("no catalogue item " + name);
    }
    return index;
}

int ReferenceCatalog::doctorNamed(const std::string& name) const {
    return indexNamed(doctors, name);
}

int ReferenceCatalog::operatorNamed(const std::string& name) const {
    return indexNamed(operators, name);
}

}  // namespace orbista::demo
