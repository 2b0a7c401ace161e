// The simulator's scripted shift, read with the display's own decoders: every context it
// would publish must decode, and its amounts must agree with the display's arithmetic.
#include "tools/pos-sim/SimOrderContexts.h"
#include "app/models/context/AppContext.h"

#include <QtTest>

namespace {

// Given to the simulator's constructor and expected back as terminalId, so both sides of the check
// use one value.
const char* kPlugin = "plugin-7";

// Goes through text instead of passing the Json on, so the display's own parser is part of each
// check.
AppContext decode(const Json& context) {
  return AppContext::fromText(context.dump());
}

}  // namespace

// One SimOrderContexts is shared by all slots, and some of them ask for the last steps without
// playing the earlier ones. The tests therefore rely on orderStep giving a full context for any
// step, whatever was asked before.
class TestSimContexts : public QObject {
  Q_OBJECT

  SimOrderContexts contexts_{QString::fromLatin1(kPlugin), QStringLiteral("https://127.0.0.1:1/images")};

 private slots:
  void idleShowsGreetingPicturesAndNoOrder() {
    const AppContext idle = decode(contexts_.idle());
    QCOMPARE(idle.terminalId.value_or(""), std::string(kPlugin));
    QVERIFY(!idle.order);
    QVERIFY(!idle.greetingPromoImages.empty());
  }

  void everyStepDecodesAndRoundTrips() {
    bool compoundSeen = false;
    bool modifiersSeen = false;
    size_t previousLines = 0;
    for (int step = 0; step < contexts_.orderStepCount(); ++step) {
      const Json sent = contexts_.orderStep(step, 47, QStringLiteral("order-47"));
      AppContext context;
      try {
        context = decode(sent);
      } catch (const std::exception& error) {
        QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(step).arg(error.what())));
      }
      QVERIFY(context.order);
      QCOMPARE(context.terminalId.value_or(""), std::string(kPlugin));
      // Decodes again from the context's own toJson, so a compared field that is lost or altered
      // on the way out shows up here.
      QCOMPARE(decode(context.toJson()), context);
      const size_t lines = context.order->orderItems.size();
      // The order may gain one line a step and never loses one: after 2 lines, 2 or 3 pass while 1
      // or 4 fail. The first step may have at most one line.
      QVERIFY2(lines >= previousLines && lines <= previousLines + 1, qPrintable(QString::number(step)));
      previousLines = lines;
      for (const auto& item : context.order->orderItems) {
        // Gathered over all steps and checked after the loop, since a script without compound
        // items or modifiers would decode without ever trying those branches.
        compoundSeen |= item.secondary.has_value();
        modifiersSeen |= !item.primary.modifiers.empty();
      }
    }
    QVERIFY(compoundSeen);
    QVERIFY(modifiersSeen);
  }

  void theOrderIsPaidThenClosed() {
    // Payment must be the last step but one and the closed order the last, so new steps have to go
    // in before these two.
    const int last = contexts_.orderStepCount() - 1;
    const AppContext paying = decode(contexts_.orderStep(last - 1, 47, QStringLiteral("order-47")));
    QVERIFY(paying.isPaymentScreen());
    QVERIFY(!paying.order->isPayed());
    const AppContext closed = decode(contexts_.orderStep(last, 47, QStringLiteral("order-47")));
    QVERIFY(closed.order->isPayed());
  }

  // The simulator gives a tenth of its own line sum as discount; the display's line sum
  // must be that same sum, to the kopeck.
  void theDiscountIsATenthOfTheLinesTheDisplayAddsUp() {
    bool discountSeen = false;
    for (int step = 0; step < contexts_.orderStepCount(); ++step) {
      const AppContext context = decode(contexts_.orderStep(step, 47, QStringLiteral("order-47")));
      const Decimal discount = context.order->discountAmount;
      // Steps without a discount prove nothing; discountSeen keeps the test from passing when
      // every step is skipped.
      if (discount.isZero()) continue;
      discountSeen = true;
      Decimal tenTimes;
      for (int i = 0; i < 10; ++i) tenTimes += discount;
      const Decimal total = context.order->getTotalPrice();
      const Decimal kopeck = Decimal::parse("0.1");  // ten times one kopeck
      // The tenth is cut down to the kopeck, not rounded up. For a total of 1234.56 the discount
      // is 123.45, and 1234.50 <= 1234.56 < 1234.60 holds; 123.46 would give 1234.60, above the
      // total.
      QVERIFY2(tenTimes <= total && total < tenTimes + kopeck,
               qPrintable(QStringLiteral("step %1: total %2 discount %3")
                              .arg(step)
                              .arg(QString::fromStdString(total.toString()), QString::fromStdString(discount.toString()))));
    }
    QVERIFY(discountSeen);
  }

  // The change and the payment code are figured from the total the guest sees.
  void changeAndPaymentCodeFollowTheShownTotal() {
    const int last = contexts_.orderStepCount() - 1;
    const AppContext cash = decode(contexts_.orderStep(last, 47, QStringLiteral("order-47")));
    const Decimal shown = cash.order->payable(cash.roundingRule);
    QVERIFY(cash.order->changeAmount.has_value());
    const Decimal given = shown + *cash.order->changeAmount;
    // The point is looked for first because stoll stops at it: 2000.50 would otherwise pass as
    // 2000.
    QVERIFY2(given.toString().find('.') == std::string::npos && std::stoll(given.toString()) % 500 == 0,
             given.toString().c_str());
    // The change is never zero. A total of 1730 gives 270 from 2000, and an even 1500 is also paid
    // with 2000, giving the full 500.
    QVERIFY(Decimal() < *cash.order->changeAmount && *cash.order->changeAmount <= Decimal::parse("500"));

    const AppContext qr = decode(contexts_.orderStep(last - 1, 48, QStringLiteral("order-48")));
    QVERIFY(qr.order->paymentQrData.has_value());
    const Decimal due = qr.order->payable(qr.roundingRule);
    // The code carries kopecks: a due amount of 1730 must appear as sum=173000&. Appending "00"
    // works only while the payable amount prints without a fraction, and the closing & keeps a
    // longer number from matching.
    QVERIFY2(QString::fromStdString(*qr.order->paymentQrData).contains(QStringLiteral("sum=%1&").arg(QString::fromStdString(due.toString()) + "00")),
             qr.order->paymentQrData->c_str());
  }
};

QTEST_GUILESS_MAIN(TestSimContexts)
#include "test_sim_contexts.moc"
