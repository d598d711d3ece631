/*
 * Gives choosePicture one path at a time against a fixed program folder, then passes each accepted
 * name through a page record to check the bytes stored.
 */
#include "core/layout/page_picture.h"
#include "core/pagerec/page_record.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

using namespace layout;

namespace
{

const QString kFolder = QStringLiteral("/signs/shop/");

struct PictureCase {
    const char *chosen;
    ChosenPicture::Choice choice;
    const char *fileName;
    const char *storedName; // the record's 8 bytes
};

TEST(ChoosePicture, NameInTheProgramFolderWithoutItsExtension)
{
    using C = ChosenPicture::Choice;
    // Stored names have exactly eight bytes: CLR is filled up with blanks and SPRINGSALE1 is cut
    // to SPRINGSA. A file in a subfolder is refused like one elsewhere.
    const PictureCase cases[] = {
        { " ", C::Cancelled, "", "" },
        // The dialog's preset without its blank, the folder's own blank picture.
        { "/signs/shop/CLR.BMP", C::Chosen, "CLR.BMP", "CLR     " },
        { "/signs/shop/SALE.bmp", C::Chosen, "SALE.bmp", "SALE    " },
        { "/signs/shop/SPRINGSALE1.BMP", C::Chosen, "SPRINGSALE1.BMP", "SPRINGSA" },
        { "/signs/shop/sub/SALE.bmp", C::Refused, "", "" },
        { "/signs/other/SALE.bmp", C::Refused, "", "" },
        { "/signs/shop/", C::Refused, "", "" },
    };
    for (const auto &c : cases) {
        const ChosenPicture p = choosePicture(kFolder, QString::fromUtf8(c.chosen));
        EXPECT_EQ(p.choice, c.choice) << c.chosen;
        // Compared for each case, so a cancelled or refused choice must leave the file name empty.
        EXPECT_EQ(p.fileName, QString::fromUtf8(c.fileName)) << c.chosen;
        if (c.choice == C::Chosen) {
            pagerec::PageRecord r;
            r.setBmpName(p.bmpName);
            EXPECT_EQ(r.bytes().mid(2, 8), QByteArray(c.storedName)) << c.chosen;
        }
    }
}

} // namespace
