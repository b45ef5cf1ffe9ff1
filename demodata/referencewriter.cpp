/*
 * Writes the fixed reference catalogue into the data_ tables, one TableWriter per table taken from
 * the WriterSet. Staff tables are written first, then the drug and fee tables. Each row binds its
 * values in the order of the column list given to make(), so the list and the chained calls must
 * change together. Doctor rows are stamped with the first administrator's name and catalogue rows
 * with the first warehouse keeper's name.
 */
#include "demodata/referencewriter.h"

namespace orbista::demo {

namespace {

// Shared by the four two-column tables of big types and places of origin.
void writeCodeNames(WriterSet& writers, const char* table, const std::vector<CodeName>& rows) {
    TableWriter& out = writers.make(table, {"code", "name"});
    for (const CodeName& row : rows) {
        out.text(row.code).text(row.name).row();
    }
}

void writeStaff(WriterSet& writers, const ReferenceCatalog& catalog) {
    // A single-row table that holds only the hospital's name.
    writers.make("data_xtconfig", {"neirong"}).text(catalog.hospital).row();

    TableWriter& departments = writers.make("data_depa", {"code", "name"});
    for (const Department& department : catalog.departments) {
        departments.text(department.code).text(department.name).row();
    }

    // Needs at least one administrator; front() on an empty list is undefined.
    const std::string& registrar = catalog.op(catalog.administrators.front()).name;
    TableWriter& doctors = writers.make("data_doctor", {"code", "name", "depa", "recman"});
    for (const Doctor& doctor : catalog.doctors) {
        doctors.text(doctor.code)
            .text(doctor.name)
            .text(catalog.department(doctor.department).code)
            .text(registrar)
            .row();
    }

    TableWriter& operators = writers.make("data_oper", {"code", "name", "pass", "grade"});
    for (const Operator& op : catalog.operators) {
        operators.text(op.code).text(op.name).text(op.pass).text(op.grade).row();
    }
}

void writeDrugs(WriterSet& writers, const ReferenceCatalog& catalog) {
    writeCodeNames(writers, "data_ypbigtype", catalog.westernBigTypes);
    writeCodeNames(writers, "data_ypbigtype_z", catalog.chineseBigTypes);
    writeCodeNames(writers, "data_add_x", catalog.westernOrigins);
    writeCodeNames(writers, "data_add_z", catalog.chineseOrigins);

    // Needs at least one warehouse keeper, as above.
    const std::string& keeper = catalog.op(catalog.warehouseKeepers.front()).name;
    TableWriter& drugs =
        writers.make("data_yp_x", {"code", "name", "pym", "address", "gg", "bigtype", "type",
                                   "bigunit", "unit", "num", "pfprice", "lsprice", "recman",
                                   "style", "ypunit", "danwei", "yp_style", "tsyp"});
    // The dispensing unit fills three columns (unit, ypunit, danwei) and the goods style two
    // (style, yp_style). The wholesale price binds before the retail price to match pfprice and
    // lsprice.
    for (const Drug& drug : catalog.drugs) {
        drugs.text(drug.code)
            .text(drug.name)
            .text(drug.pym)
            .text(drug.origin)
            .text(drug.strength)
            .text(drug.bigType)
            .text(drug.form)
            .text(drug.bigUnit)
            .text(drug.unit)
            .integer(drug.perBigUnit)
            .money(drug.wholesale)
            .money(drug.retail)
            .text(keeper)
            .text(goodsStyle(drug.kind))
            .text(drug.unit)
            .text(drug.unit)
            .text(goodsStyle(drug.kind))
            .text(drug.controlClass)
            .row();
    }

    TableWriter& fees =
        writers.make("data_fy_mz", {"code", "name", "pym", "unit", "price", "bigtype", "style"});
    // The bigtype column receives the fee class's name (fyname), not its two-character class code.
    for (const FeeItem& fee : catalog.outpatientFees) {
        fees.text(fee.code)
            .text(fee.name)
            .text(fee.pym)
            .text(fee.unit)
            .money(fee.price)
            .text(feeClassInfo(fee.feeClass).name)
            .text(fee.style)
            .row();
    }
}

}  // namespace

// Staff tables are written before the drug and fee tables.
void writeReferenceTables(WriterSet& writers, const ReferenceCatalog& catalog) {
    writeStaff(writers, catalog);
    writeDrugs(writers, catalog);
}

}  // namespace orbista::demo
