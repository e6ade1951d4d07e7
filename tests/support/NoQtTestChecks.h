#pragma once
// Included first in every screen test source (tests/CMakeLists.txt).
//
// QtTest's checks (QVERIFY, QCOMPARE, QTRY_*, QFAIL, ...) report only to
// QTest's own runner. In a Google Test program a failing one logs a line and
// returns from the function it is in, and the case still passes: a check
// that checks nothing. Poisoned here, any use is a compile error; use gtest's
// assertions, and support/Eventually.h to wait for something. QTest's event
// helpers (mouseClick, keyClick, qWait, qWaitFor, ...) stay available.
#include <QTest>

#undef QVERIFY
#undef QVERIFY2
#undef QCOMPARE
#undef QCOMPARE_EQ
#undef QCOMPARE_NE
#undef QCOMPARE_LT
#undef QCOMPARE_LE
#undef QCOMPARE_GT
#undef QCOMPARE_GE
#undef QFAIL
#undef QSKIP
#undef QEXPECT_FAIL
#undef QVERIFY_EXCEPTION_THROWN
#undef QVERIFY_THROWS_EXCEPTION
#undef QVERIFY_THROWS_NO_EXCEPTION
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE_EQ
#undef QTRY_COMPARE_NE
#undef QTRY_COMPARE_LT
#undef QTRY_COMPARE_LE
#undef QTRY_COMPARE_GT
#undef QTRY_COMPARE_GE
#undef QTRY_COMPARE_EQ_WITH_TIMEOUT
#undef QTRY_COMPARE_NE_WITH_TIMEOUT
#undef QTRY_COMPARE_LT_WITH_TIMEOUT
#undef QTRY_COMPARE_LE_WITH_TIMEOUT
#undef QTRY_COMPARE_GT_WITH_TIMEOUT
#undef QTRY_COMPARE_GE_WITH_TIMEOUT

#if defined(__GNUC__)
#pragma GCC poison QVERIFY QVERIFY2 QCOMPARE QCOMPARE_EQ QCOMPARE_NE QCOMPARE_LT QCOMPARE_LE QCOMPARE_GT QCOMPARE_GE
#pragma GCC poison QFAIL QSKIP QEXPECT_FAIL QVERIFY_EXCEPTION_THROWN QVERIFY_THROWS_EXCEPTION QVERIFY_THROWS_NO_EXCEPTION
#pragma GCC poison QTRY_VERIFY QTRY_VERIFY2 QTRY_VERIFY_WITH_TIMEOUT QTRY_VERIFY2_WITH_TIMEOUT QTRY_COMPARE QTRY_COMPARE_WITH_TIMEOUT
#pragma GCC poison QTRY_COMPARE_EQ QTRY_COMPARE_NE QTRY_COMPARE_LT QTRY_COMPARE_LE QTRY_COMPARE_GT QTRY_COMPARE_GE
#pragma GCC poison QTRY_COMPARE_EQ_WITH_TIMEOUT QTRY_COMPARE_NE_WITH_TIMEOUT QTRY_COMPARE_LT_WITH_TIMEOUT QTRY_COMPARE_LE_WITH_TIMEOUT
#pragma GCC poison QTRY_COMPARE_GT_WITH_TIMEOUT QTRY_COMPARE_GE_WITH_TIMEOUT
#endif
