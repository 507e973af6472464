// The seam itself: answers come from the queues, everything shown is recorded,
// and unprepared questions are reported.
#include "MessageBox.h"
#include "ModalSeam.h"

#include <gtest/gtest.h>

namespace {

TEST(ModalSeamTest, MessageBoxesTakeQueuedAnswersAndAreRecorded) {
    CModalSeamScope seam;
    seam->QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(ShowMessageBox(u"Delete all input keywords?    ", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(ShowMessageBox(u"Done    "), IDOK);  // a plain OK box needs no answer
    EXPECT_EQ(seam->UnexpectedCount(), 0);
    EXPECT_EQ(ShowMessageBox(u"Again?", MB_YESNO, u"Own caption"), IDCANCEL);
    EXPECT_EQ(seam->UnexpectedCount(), 1);

    const auto& shown = seam->ShownMessages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, u"Delete all input keywords?    ");
    EXPECT_EQ(shown[0].type, MB_YESNOCANCEL);
    EXPECT_EQ(shown[0].caption, u"Quillet");
    EXPECT_EQ(shown[1].text, u"Done    ");
    EXPECT_EQ(shown[2].caption, u"Own caption");

    seam->Reset();
    EXPECT_TRUE(seam->ShownMessages().empty());
    EXPECT_EQ(seam->UnexpectedCount(), 0);
}

} // namespace
