/*
 * Generates each day's outpatient records. simulate draws the day's arrivals from the
 * VisitPlanner, sorts them by time and serves each visit in turn. serve writes the registration
 * row, then takes payments for the orders in up to two batches. charge writes one mz_cost row per
 * order and may hand off to refund and to dispense, which write the refund, pricing and dispensing
 * rows. The Rng is derived afresh from the seed and day index, but the document and prescription
 * counters run on across days, so their numbering depends on the days simulated before.
 */
#include "demodata/outpatientdesk.h"

#include <algorithm>

namespace orbista::demo {

namespace {

// The stream value mixed into Rng::derive with the seed and day index; isQuietDay derives with
// this value plus one, so its draw uses a different stream from simulate's.
constexpr std::uint64_t kOutpatientStream = 0x4D5A;  // "MZ"
// The day's last second, for example 86399 if kSecondsPerDay is 86400; pay clamps payment times to
// it so no stamp spills past the day.
constexpr int kLastSecond = kSecondsPerDay - 1;

// Converts minutes to seconds, the unit of every time of day here; minutes(15) is 900.
int minutes(int m) {
    return m * 60;
}

// The doctor's name as the charge row holds it: one desk's terminal pads 王建国's name with
// blanks now and then, which the screens must cope with.
std::string doctorAsCharged(Rng& rng, const std::string& name) {
    if (name == "王建国" && rng.chance(0.08)) {
        return " " + name + " ";
    }
    return name;
}

// Drug classes get drug refund reasons and tests get test reasons. Every other class falls to the
// generic billing reasons.
const char* refundReason(Rng& rng, FeeClass feeClass) {
    switch (feeClass) {
        case FeeClass::Western:
        case FeeClass::Patent:
        case FeeClass::Herbal:
            return rng.pick({"患者要求退药", "医生更改处方", "药品缺货"});
        case FeeClass::Examination:
        case FeeClass::Laboratory:
            return rng.pick({"检查未做", "患者放弃检查", "设备故障"});
        default:
            return rng.pick({"重复收费", "收费错误", "患者要求退费"});
    }
}

}  // namespace

OutpatientDesk::OutpatientDesk(WriterSet& writers, const ReferenceCatalog& catalog,
                               std::uint64_t seed)
    : catalog_(catalog),
      planner_(catalog),
      seed_(seed),
      registrations_(writers.make(
          "mz_gh", {"indate", "recman", "code", "name", "indepa", "indoctor", "ghtype", "price"})),
      charges_(
          writers.make("mz_cost", {"code", "fydate", "fycode", "fyname", "fyprice", "fydepa",
                                   "fydoctor", "jzman", "zdate", "zman", "bz", "depa", "type_flag",
                                   "bigtype", "style", "cfno", "tk_flag", "yp_style", "yltype"})),
      refunds_(writers.make("mz_tk", {"code", "fydate", "reason", "fycode", "fyname", "fyprice",
                                      "fydepa", "fydoctor", "jzman"})),
      priced_(writers.make("mz_xy_hj", {"code",    "fydate",  "fycode",  "fybigtype", "fyname",
                                        "fyprice", "fynum",   "fydepa",  "fydoctor",  "jzman",
                                        "style",   "flag",    "depa",    "yp_style",  "chu_flag",
                                        "xzflag",  "dz_flag", "fy_flag", "fushu",     "gg"})),
      dispensed_(writers.make(
          "mz_ypout_x", {"code", "fydate", "fycode", "fybigtype", "fyname", "fyprice", "fynum",
                         "fydepa", "fydoctor", "outman", "depa", "style", "yp_style", "chu_flag",
                         "flag", "outdate", "fushu", "gg", "ypcode"})) {}

// Depends only on the seed and the day index, so it can be asked without a desk. Day indexes 0 to
// 6 always return false. After that about one day in a hundred is quiet, when below(100) draws 0.
bool OutpatientDesk::isQuietDay(std::uint64_t seed, const DemoDay& day) {
    if (day.index < 7) {
        return false;
    }
    Rng rng = Rng::derive(seed, kOutpatientStream + 1, static_cast<std::uint64_t>(day.index));
    return rng.below(100) == 0;
}

void OutpatientDesk::simulate(const DemoDay& day) {
    if (isQuietDay(seed_, day)) {
        return;
    }
    // A fresh generator per day, so a day's draws are the same whichever days ran before.
    Rng rng = Rng::derive(seed_, kOutpatientStream, static_cast<std::uint64_t>(day.index));
    struct Arrival {
        int time;
        bool emergency;
    };
    std::vector<Arrival> arrivals;
    // Each arrival is an emergency with a 6% chance. The planner spreads emergencies over the
    // whole day and clinic visits over opening hours.
    const int count = planner_.visitCount(rng, day);
    for (int i = 0; i < count; ++i) {
        const bool emergency = rng.chance(0.06);
        arrivals.push_back({planner_.arrivalTime(rng, emergency), emergency});
    }
    // Night emergencies registered on the stroke of midnight and in the day's last second,
    // so that the day bounds of the screens are always put to the test.
    if (day.index % 7 == 0) {
        arrivals.push_back({0, true});
    }
    // Day indexes 7 and 8, for example, get the midnight case and the last-second case in turn, so
    // both never fall on the same day.
    if (day.index % 7 == 1) {
        arrivals.push_back({kLastSecond, true});
    }
    // Visit numbers are given by position after this sort, so they rise with registration time.
    // Stable sorting keeps equal times, such as a drawn 0 beside the midnight case, in the order
    // they were drawn.
    std::stable_sort(arrivals.begin(), arrivals.end(),
                     [](const Arrival& a, const Arrival& b) { return a.time < b.time; });
    // Set on day indexes 1, 11, 21 and so on. The first service row charged that day clears it, so
    // that day gets one blank amount as long as some service order is charged.
    blankPriceDue_ = day.index % 10 == 1;

    // Takes characters 2–3, 5–6 and 8–9 of the day text; for text laid out as YYYY-MM-DD this
    // gives YYMMDD. The visit code appends the 1-based position, so codes are unique within the
    // day.
    const std::string datePart =
        day.text.substr(2, 2) + day.text.substr(5, 2) + day.text.substr(8, 2);
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        VisitPlan plan = planner_.plan(rng, arrivals[i].emergency);
        plan.registrationTime = arrivals[i].time;
        if (i == 0 && day.index % 30 == 0) {
            plan.patient = "O'Neil 李";  // a foreign patient; the quote must survive every query
        }
        // Visit keeps a reference to plan, which lives only for this loop pass; serve finishes
        // with it before the next pass.
        const Visit visit{plan, datePart + serialCode("", static_cast<std::int64_t>(i) + 1, 4),
                          catalog_.department(plan.department).name,
                          catalog_.doctor(plan.doctor).name};
        serve(rng, day, visit);
    }
}

// Assumes the cashier list is not empty. Outside 8:00–18:00 the cashier is picked by day index
// modulo the list size: with 4 cashiers, day 10 gets index 2. In the daytime each payment draws a
// cashier at random.
int OutpatientDesk::cashierOnDuty(Rng& rng, const DemoDay& day, int time) const {
    const auto& cashiers = catalog_.cashiers;
    if (time < hours(8) || time >= hours(18)) {
        // One window stays open at night, the cashiers taking turns.
        return cashiers[static_cast<std::size_t>(day.index) % cashiers.size()];
    }
    return cashiers[static_cast<std::size_t>(rng.below(static_cast<int>(cashiers.size())))];
}

// Every payment takes the next document number, which runs on for the desk's lifetime. Its time is
// clamped so a time pushed past midnight still stamps within the day.
OutpatientDesk::Payment OutpatientDesk::pay(Rng& rng, const DemoDay& day, int time) {
    const int clamped = std::min(time, kLastSecond);
    return {serialCode("", nextDocument_++, 7), clamped, cashierOnDuty(rng, day, clamped)};
}

void OutpatientDesk::serve(Rng& rng, const DemoDay& day, const Visit& visit) {
    const VisitPlan& plan = visit.plan;
    const Payment registration = pay(rng, day, plan.registrationTime);
    // Emergency wins first. Otherwise the expert-registration fee name marks a specialist visit.
    const char* kind = plan.emergency                            ? "急诊"
                       : plan.registration->name == "专家挂号费" ? "专家门诊"
                                                                 : "普通门诊";
    registrations_.text(day.at(registration.time))
        .text(catalog_.op(registration.cashier).name)
        .text(visit.code)
        .text(plan.patient)
        .text(visit.department)
        .text(visit.doctor)
        .text(kind)
        .money(plan.registration->price)
        .row();

    // The registration fee is billed as its own one-line order. The consultation shares the
    // registration's payment document.
    Order fee{FeeClass::Registration, feeClassInfo(FeeClass::Registration).style, {}, {}, -1};
    fee.lines.push_back({-1, plan.registration, 1, 1});
    charge(rng, day, visit, registration, fee);
    if (plan.consultation) {
        Order consultation{
            FeeClass::Consultation, feeClassInfo(FeeClass::Consultation).style, {}, {}, -1};
        consultation.lines.push_back({-1, plan.consultation, 1, 1});
        charge(rng, day, visit, registration, consultation);
    }

    // Orders are paid 15–75 minutes after registration. Later orders are paid 60–150 minutes after
    // that, or after registration when there are no first orders. All orders in a batch share one
    // payment document.
    int time = plan.registrationTime;
    for (const std::vector<Order>* orders : {&plan.orders, &plan.laterOrders}) {
        if (orders->empty()) {
            continue;
        }
        time = laterInDay(rng, time,
                          orders == &plan.orders ? rng.between(minutes(15), minutes(75))
                                                 : rng.between(minutes(60), minutes(150)));
        const Payment payment = pay(rng, day, time);
        for (const Order& order : *orders) {
            charge(rng, day, visit, payment, order);
        }
    }
}

void OutpatientDesk::charge(Rng& rng, const DemoDay& day, const Visit& visit,
                            const Payment& payment, const Order& order) {
    const FeeClassInfo& info = feeClassInfo(order.feeClass);
    // Blanking applies only to service orders other than registration: once on a blank-price day,
    // otherwise one time in 4000.
    std::optional<Cents> amount = order.total(catalog_);
    // Now and then a service row is saved without its amount.
    if (!order.isDrug() && order.feeClass != FeeClass::Registration &&
        (blankPriceDue_ || rng.chance(1.0 / 4000))) {
        amount.reset();
        blankPriceDue_ = false;
    }
    // Needs an amount, so a blanked row is never refunded; about 1.2% of the others are.
    const bool refunded = order.feeClass != FeeClass::Registration && amount && rng.chance(0.012);
    // "0" paid, "1" paid on a reprinted invoice, "2" refunded: takings count "0" and "1".
    const char* refundState = refunded ? "2" : rng.chance(0.02) ? "1" : "0";
    // The possibly padded name is passed on to refund, so a refund row matches its charge row.
    const std::string doctor = doctorAsCharged(rng, visit.doctor);
    const std::string stamp = day.at(payment.time);
    // The paediatric building has its own cashier desk, logged in under its code.
    const char* site = visit.department == "儿科" ? "04" : "01";
    // The columns follow the mz_cost header in the constructor. The payment stamp fills both
    // fydate and zdate. Only drug orders take a prescription number.
    charges_.text(visit.code)
        .text(stamp)
        .text(payment.document)
        .text(info.name)
        .money(amount)
        .text(visit.department)
        .text(doctor)
        .text(catalog_.op(payment.cashier).name)
        .text(stamp)
        .text(visit.plan.patient)
        .text("0")
        .text(site)
        .text(info.typeFlag)
        .text(info.bigtype)
        .text(order.style)
        .text(order.isDrug() ? serialCode("CF", nextPrescription_++, 8) : std::string())
        .text(refundState)
        .text(order.goods)
        .text(visit.plan.payer)
        .row();
    if (refunded) {
        refund(rng, day, visit, payment, order, amount, doctor);
    }
    if (order.isDrug()) {
        dispense(rng, day, visit, payment, order, refunded);
    }
}

void OutpatientDesk::refund(Rng& rng, const DemoDay& day, const Visit& visit,
                            const Payment& payment, const Order& order, std::optional<Cents> amount,
                            const std::string& doctor) {
    // The refund falls 10–180 minutes after payment. The cashier is picked for that time, so it
    // may differ from the one who took the payment.
    const int time = laterInDay(rng, payment.time, rng.between(minutes(10), minutes(180)));
    refunds_.text(visit.code)
        .text(day.at(time))
        .text(refundReason(rng, order.feeClass))
        .text(payment.document)
        .text(feeClassInfo(order.feeClass).name)
        .money(amount)
        .text(visit.department)
        .text(doctor)
        .text(catalog_.op(cashierOnDuty(rng, day, time)).name)
        .row();
}

void OutpatientDesk::dispense(Rng& rng, const DemoDay& day, const Visit& visit,
                              const Payment& payment, const Order& order, bool refunded) {
    // order.pharmacy is set for every drug order by orderDrugs; non-drug orders keep -1 but never
    // reach here.
    const Pharmacy& pharmacy = pharmacies()[static_cast<std::size_t>(order.pharmacy)];
    const auto& staff = catalog_.pharmacyStaff[static_cast<std::size_t>(order.pharmacy)];
    // Refunded prescriptions never reach the window; a few patients never come for theirs.
    const bool collected = !refunded && !rng.chance(0.06);
    const std::string charged = day.at(payment.time);
    // Pricing comes 1–10 minutes before payment, floored at 0 so a midnight payment stays within
    // the day.
    const std::string priced = day.at(std::max(0, payment.time - rng.between(60, 600)));
    const std::string handedOut =
        day.at(laterInDay(rng, payment.time, rng.between(minutes(3), minutes(40))));
    // One pharmacist serves the whole prescription.
    const std::string& pharmacist =
        catalog_.op(staff[static_cast<std::size_t>(rng.below(static_cast<int>(staff.size())))])
            .name;
    // Each drug line always gets a pricing row, whose chu_flag and fy_flag record whether it was
    // collected. Only collected lines also get a dispensing row, dated at the charge with the
    // hand-out time in outdate.
    for (const OrderLine& line : order.lines) {
        const Drug& drug = catalog_.drug(line.drug);
        priced_.text(visit.code)
            .text(priced)
            .text(payment.document)
            .text(drug.bigType)
            .text(drug.name)
            .money(drug.retail)
            .integer(line.quantity)
            .text(visit.department)
            .text(visit.doctor)
            .text(catalog_.op(payment.cashier).name)
            .text(order.style)
            .text("0")
            .text(pharmacy.code)
            .text(order.goods)
            .text(collected ? "1" : "0")
            .text("普通")
            .integer(0)
            .integer(collected ? 1 : 0)
            .integer(line.doses)
            .text(drug.strength)
            .row();
        if (!collected) {
            continue;
        }
        dispensed_.text(visit.code)
            .text(charged)
            .text(payment.document)
            .text(drug.bigType)
            .text(drug.name)
            .money(drug.retail)
            .integer(line.quantity)
            .text(visit.department)
            .text(visit.doctor)
            .text(pharmacist)
            .text(pharmacy.code)
            .text(order.style)
            .text(order.goods)
            .text("1")
            .integer(1)
            .text(handedOut)
            .integer(line.doses)
            .text(drug.strength)
            .text(drug.code)
            .row();
    }
}

}  // namespace orbista::demo
