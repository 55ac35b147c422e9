// The design screen on the built data: the tabs of every project type, the layout and
// sub-project buttons, the pickers placing and removing (the border in the layout's
// orientation, the pattern's printer tiles), the work area's fitting and its fax
// paint, the release of a project, and pictures that cannot be fetched.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/vscroll.h"
#include "design/dborder.h"
#include "design/design_fixture.h"
#include "design/dimage.h"
#include "design/dlayers.h"
#include "design/dpattern.h"
#include "design/dtext.h"
#include "imaging/wmf.h"
#include "testing.h"

namespace {

using design_test::DesignTest;
using design_test::pump;

enum Tab { kBorder, kBWBorder, kPattern, kStickerPattern, kText, kImages };

HWND tab_window(Tab t) {
    switch (t) {
    case kBorder: return designBorderTabButt;
    case kBWBorder: return designBWBorderTabButt;
    case kPattern: return designPatternTabButt;
    case kStickerPattern: return designStickerPatternTabButt;
    case kText: return designTextTabButt;
    default: return designImagesTabButt;
    }
}

std::vector<HWND> paint_order() {
    std::vector<HWND> order;
    for (int16_t i = 0; i < currentNumberTabs; ++i) order.push_back(tabPaintOrder[i]);
    return order;
}

// The checksum of what a sound resource plays.
DWORD sound_checksum(LPCSTR name) {
    platform_sound_log_clear();
    play_wave_resource(p2Instance, name);
    PLATFORM_SOUND_LOG_ENTRY entry{};
    platform_sound_log_entry(platform_sound_log_count() - 1, &entry);
    play_wave_resource(0, nullptr);
    platform_sound_log_clear();
    return entry.checksum;
}

bool sound_played(LPCSTR name, DWORD checksum) {
    for (int i = 0; i < platform_sound_log_count(); ++i) {
        PLATFORM_SOUND_LOG_ENTRY entry{};
        platform_sound_log_entry(i, &entry);
        if (entry.kind == PLATFORM_SOUND_PLAY && entry.checksum == checksum) return true;
    }
    ADD_FAILURE() << name << " was not played";
    return false;
}

TEST_F(DesignTest, EveryTypeOpensWithTheTabsOfItsRow) {
    const std::vector<Tab> shared = {kPattern, kText, kImages};
    const struct {
        int16_t type;
        std::vector<Tab> tabs;  // paint order, the front tab last
    } rows[] = {
        {PROJECT_GROWTH, {kText}},
        {PROJECT_PHOTOCD, {kText, kImages}},
        {PROJECT_FAX, {kStickerPattern, kText, kImages}},
        {PROJECT_PLACEMAT, shared},
        {PROJECT_GREETINGCARD, shared},
        {PROJECT_COLORINGPAGE, {kBWBorder, kImages}},
        {PROJECT_LETTERHEAD, {kBorder, kText, kImages}},
        {PROJECT_PLACECARD, shared},
        {PROJECT_BOOKMARK, shared},
        {PROJECT_ENVELOPE, {kText, kImages}},
        {PROJECT_DIARY, shared},
        {PROJECT_CALLCARD, shared},
        {PROJECT_POSTCARD, shared},
        {PROJECT_NAMETAG, shared},
        {PROJECT_NOTEPAD, shared},
        {PROJECT_DISKLABEL, shared},
        {PROJECT_BANNER, {kText, kImages}},
        {PROJECT_CALENDAR, shared},
        {PROJECT_INVITATION, shared},
    };
    const Tab all[] = {kBorder, kBWBorder, kPattern, kStickerPattern, kText, kImages};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        start(row.type);
        std::vector<HWND> expected;
        for (Tab t : row.tabs) expected.push_back(tab_window(t));
        EXPECT_EQ(paint_order(), expected);
        for (Tab t : all) {
            bool shown = std::find(row.tabs.begin(), row.tabs.end(), t) != row.tabs.end();
            EXPECT_EQ(visible(tab_window(t)), shown) << "tab " << t;
        }
        EXPECT_FALSE(visible(designStickerImageTabButt));
        // The front tab's card, and no other.
        bool text_front = row.tabs.back() == kText;
        EXPECT_EQ(visible(designTextCardWnd), text_front);
        EXPECT_EQ(visible(designImagesCardWnd), !text_front);
        EXPECT_FALSE(visible(designBorderCardWnd));
        EXPECT_FALSE(visible(designPatternCardWnd));
        EXPECT_EQ(visible(designNewLayoutButt), masterProject.nLayouts >= 2);
        // Tabs side by side from the left, the front one first.
        for (size_t j = 0; j < expected.size(); ++j) {
            RECT r;
            GetWindowRect(expected[expected.size() - 1 - j], &r);
            POINT pt = {r.left, r.top};
            ScreenToClient(designWnd, &pt);
            EXPECT_EQ(pt.x, tabButtonRect.left + int(j) * (tabButtonRect.right - tabButtonRect.left));
            EXPECT_EQ(pt.y, tabButtonRect.top);
        }
        EXPECT_EQ(platform_messagebox_count(), 0);
        do_design_main(0);
        pump();
    }
}

TEST_F(DesignTest, TabsComeToTheFrontWithTheirCardAndSound) {
    start(PROJECT_LETTERHEAD);
    DWORD border_sound = sound_checksum("border_sound"), font_sound = sound_checksum("font_sound");
    do_design_border_tab(0);
    EXPECT_EQ(paint_order(), (std::vector<HWND>{designTextTabButt, designImagesTabButt, designBorderTabButt}));
    EXPECT_TRUE(visible(designBorderCardWnd));
    EXPECT_TRUE(visible(borderPicker.scroll));
    EXPECT_FALSE(visible(designImagesCardWnd));
    EXPECT_FALSE(visible(imagePicker.scroll));
    sound_played("border_sound", border_sound);
    std::vector<HWND> before = paint_order();
    do_design_border_tab(0);  // already in front: nothing changes
    EXPECT_EQ(paint_order(), before);
    do_design_text_tab(0);
    EXPECT_TRUE(visible(designTextCardWnd));
    EXPECT_FALSE(visible(designBorderCardWnd));
    sound_played("font_sound", font_sound);
}

TEST_F(DesignTest, LayoutButtonCyclesTheLayoutsAndShowsTheNumber) {
    start(PROJECT_COLORINGPAGE);
    ASSERT_EQ(masterProject.nLayouts, 3);
    std::vector<int16_t> seen;
    for (int i = 0; i < 4; ++i) {
        do_design_layout(0);
        pump();
        seen.push_back(masterProject.layoutStyle);
    }
    EXPECT_EQ(seen, (std::vector<int16_t>{1, 2, 0, 1}));
    EXPECT_TRUE(masterProjectModified);
    EXPECT_TRUE(visible(designWorkAreaWnd)) << "the work area is shown again";
    EXPECT_FALSE(dontAllowClicks) << "the repaint clears the click block";
}

TEST_F(DesignTest, SubProjectButtonsFollowTheProject) {
    start(PROJECT_LETTERHEAD);  // one sub-project
    EXPECT_FALSE(visible(designLeftSubProjButt) || visible(designRightSubProjButt) || visible(designInSubProjButt));
    do_design_main(0);
    start(PROJECT_GREETINGCARD);  // folded: the in/out toggle alone
    EXPECT_TRUE(visible(designInSubProjButt));
    EXPECT_FALSE(visible(designLeftSubProjButt) || visible(designRightSubProjButt));
    do_design_main(0);
    start(PROJECT_POSTCARD);  // two pages: the arrows
    ASSERT_EQ(masterProject.nSubProjects, 2);
    EXPECT_FALSE(visible(designLeftSubProjButt));
    EXPECT_TRUE(visible(designRightSubProjButt));
    EXPECT_FALSE(visible(designInSubProjButt));
    do_design_left_sub_project(0);
    EXPECT_EQ(masterProject.currentSubProject, 0) << "the first page stays the first";
    do_design_right_sub_project(0);
    EXPECT_EQ(masterProject.currentSubProject, 1);
    EXPECT_TRUE(visible(designLeftSubProjButt));
    EXPECT_FALSE(visible(designRightSubProjButt)) << "no next arrow on the last page";
    do_design_right_sub_project(0);
    EXPECT_EQ(masterProject.currentSubProject, 1);
}

TEST_F(DesignTest, ImagePickerPagesTheTwoCharacterSetsAsOne) {
    start(PROJECT_GREETINGCARD);
    DWORD opened = dmm_records_in_use();
    int16_t first = characterImgsDisplayedSizes[0];
    ASSERT_GT(first, 0);
    ASSERT_GT(total_char3_entries, 0);
    ASSERT_TRUE(loadImage(first, 0)) << "the first picture of the third set";
    tagRKImg img = record_of<tagRKImg>(layer(0, iLayerImg).dataInfo);
    EXPECT_EQ(img.obj_type, OBJ_WMF);
    tagRKWmf wmf = record_of<tagRKWmf>(img.rkImg);
    EXPECT_NE(wmf.rkWmf, 0);
    EXPECT_EQ(wmf.rkWmfIndex, first) << "the combined index is stored";
    EXPECT_EQ(wmf.rkWmfFlip, 0);
    // Replacing reuses the record.
    HGLOBAL record = layer(0, iLayerImg).dataInfo;
    ASSERT_TRUE(loadImage(0, 0));
    EXPECT_EQ(layer(0, iLayerImg).dataInfo, record);
    masterProjectModified = FALSE;
    do_design_image_remove(0);
    EXPECT_EQ(layer(0, iLayerImg).dataInfo, 0);
    EXPECT_TRUE(masterProjectModified);
    EXPECT_EQ(dmm_records_in_use(), opened) << "nothing of the picture is left";
}

// A layer that is a picture of its own (a metafile or a bitmap, as a project file can
// hold) gives back its picture with its record when the project's layers are released.
TEST_F(DesignTest, APictureLayerOfItsOwnIsReleasedWithItsPicture) {
    auto left_after_release = [&](int16_t kind) {
        start(PROJECT_GREETINGCARD);
        int before = dmm_records_in_use();
        if (kind) {
            tagRkLayer* unused = nullptr;
            for (tagRkLayer& l : masterProject.rkSubProject[0].rkLayer)
                if (!l.dataInfo && !unused) unused = &l;
            EXPECT_NE(unused, nullptr);
            if (!unused) return -1;
            tagRKWmf picture{};
            picture.rkWmf = div_GlobalAlloc(GHND, 64, "test picture");
            *unused = {kind, new_block_record(picture, "test picture record")};
            EXPECT_EQ(dmm_records_in_use(), before + 2);
        }
        freeProjectLayers();
        return dmm_records_in_use() - before;
    };
    int plain = left_after_release(0);
    EXPECT_EQ(left_after_release(CARD_WMF), plain) << "a metafile layer leaves nothing behind";
    EXPECT_EQ(left_after_release(CARD_DIB), plain) << "a bitmap layer leaves nothing behind";
}

TEST_F(DesignTest, ScrollingMovesTheFirstShownEntryAndAReleaseOverACellPlaces) {
    start(PROJECT_GREETINGCARD);
    scroll_images(3, 0, totalProjectCharEntries, 0);
    EXPECT_EQ(imagePicker.pos, 3);
    // A release without a press there plays its sound and marks the project, placing nothing.
    DWORD sound = sound_checksum(PICKER_CLICK_SOUND);
    masterProjectModified = FALSE;
    SendMessage(imageThumbWnds[1], WM_LBUTTONUP, 0, MAKELONG(10, 10));
    EXPECT_TRUE(masterProjectModified);
    EXPECT_EQ(layer(0, iLayerImg).dataInfo, 0);
    sound_played(PICKER_CLICK_SOUND, sound);
    SendMessage(imageThumbWnds[1], WM_LBUTTONDOWN, 0, MAKELONG(10, 10));
    SendMessage(imageThumbWnds[1], WM_LBUTTONUP, 0, MAKELONG(10, 10));
    ASSERT_NE(layer(0, iLayerImg).dataInfo, 0);
    tagRKImg img = record_of<tagRKImg>(layer(0, iLayerImg).dataInfo);
    EXPECT_EQ(record_of<tagRKWmf>(img.rkImg).rkWmfIndex, 4) << "cell 1 below first shown entry 3";
    // While clicks are blocked a press is not taken.
    dontAllowClicks = TRUE;
    SendMessage(imageThumbWnds[0], WM_LBUTTONDOWN, 0, MAKELONG(10, 10));
    dontAllowClicks = FALSE;
    SendMessage(imageThumbWnds[0], WM_LBUTTONUP, 0, MAKELONG(10, 10));
    EXPECT_EQ(record_of<tagRKWmf>(record_of<tagRKImg>(layer(0, iLayerImg).dataInfo).rkImg).rkWmfIndex, 4);
}

TEST_F(DesignTest, BorderTakesOverTheBorderLayoutsAndTurnsWithTheLayout) {
    start(PROJECT_COLORINGPAGE);
    DWORD opened = dmm_records_in_use();
    ASSERT_TRUE(loadBorder(2, 0));
    EXPECT_TRUE(masterProject.borderInUse);
    tagRKBord portrait = record_of<tagRKBord>(layer(0, iLayerBrd).dataInfo);
    EXPECT_EQ(portrait.rkWmfIndex, 2);
    EXPECT_LT(portrait.rkWmfRect.right, portrait.rkWmfRect.bottom) << "the upright variant";
    // The next layout lies on its side: the border is fetched again in that orientation.
    masterProject.layout[1].Orientation = ORIENTATION_LANDSCAPE;
    do_design_layout(0);
    tagRKBord landscape = record_of<tagRKBord>(layer(0, iLayerBrd).dataInfo);
    EXPECT_NE(landscape.rkWmf, 0);
    EXPECT_EQ(landscape.rkWmfIndex, 2);
    EXPECT_GT(landscape.rkWmfRect.right, landscape.rkWmfRect.bottom) << "the \"_h\" variant";
    do_design_brd_remove(0);
    EXPECT_FALSE(masterProject.borderInUse) << "the normal layouts apply again";
    EXPECT_EQ(layer(0, iLayerBrd).dataInfo, 0);
    do_design_brd_remove(0);  // nothing placed: nothing happens
    EXPECT_EQ(dmm_records_in_use(), opened);
}

TEST_F(DesignTest, PatternTilesFollowThePrinterResolution) {
    start(PROJECT_GREETINGCARD);
    DWORD opened = dmm_records_in_use();
    ASSERT_TRUE(loadPattern(0, 0));
    tagRKPattern pat = record_of<tagRKPattern>(layer(0, iLayerPat).dataInfo);
    EXPECT_EQ(pat.obj_type, OBJ_WMF);
    // A tile of (0, 0, 45, 45) at 300 dpi becomes (0, 0, 90, 90) for a 600-dpi printer.
    tagRKWmf tile = record_of<tagRKWmf>(pat.rkPattern);
    tile.rkWmfRect = RECT{0, 0, 45, 45};
    write_block_record(pat.rkPattern, tile);
    printerPPIPortraitWid = printerPPIPortraitHi = printerPPILandscapeWid = printerPPILandscapeHi = 300;
    updatePatternScaleTo(600, 600);
    tile = record_of<tagRKWmf>(pat.rkPattern);
    EXPECT_EQ(tile.rkWmfRect.right, 90);
    EXPECT_EQ(tile.rkWmfRect.bottom, 90);
    EXPECT_EQ(printerPPIPortraitWid, 600);
    updatePatternScaleTo(600, 600);  // the same printer again: nothing changes
    EXPECT_EQ(record_of<tagRKWmf>(pat.rkPattern).rkWmfRect.right, 90);
    printerPPIPortraitWid = printerPPIPortraitHi = printerPPILandscapeWid = printerPPILandscapeHi = 300;
    // The layout turned: the landscape resolutions change places.
    printerPPILandscapeWid = 200, printerPPILandscapeHi = 100;
    updatePatternRes();
    EXPECT_EQ(printerPPIPortraitWid, 200);
    EXPECT_EQ(printerPPIPortraitHi, 100);
    EXPECT_EQ(printerPPILandscapeWid, 100);
    EXPECT_EQ(printerPPILandscapeHi, 200);
    printerPPIPortraitWid = printerPPIPortraitHi = printerPPILandscapeWid = printerPPILandscapeHi = 300;
    do_design_pat_remove(0);
    EXPECT_EQ(layer(0, iLayerPat).dataInfo, 0);
    EXPECT_EQ(dmm_records_in_use(), opened);
}

TEST_F(DesignTest, PicturesThatCannotBeFetchedLeaveAnEmptyLayer) {
    start(PROJECT_LETTERHEAD);
    EXPECT_FALSE(loadBorder(999, 0));
    ASSERT_NE(layer(0, iLayerBrd).dataInfo, 0) << "an empty record";
    EXPECT_EQ(record_of<tagRKBord>(layer(0, iLayerBrd).dataInfo).rkWmf, 0);
    EXPECT_FALSE(loadImage(999, 0));
    EXPECT_EQ(record_of<tagRKImg>(layer(0, iLayerImg).dataInfo).rkImg, 0);
    invalidate_work_area(TRUE);  // paints the empty layers without harm
    EXPECT_EQ(platform_messagebox_count(), 0) << "a missing picture is not an error";
    // A picture whose bytes are no metafile is refused, and the rest stays.
    ASSERT_TRUE(loadImage(0, 0));
    HGLOBAL junk = div_GlobalAlloc(GHND, 64, "test");
    RECT r;
    EXPECT_EQ(make_placeable_mf(junk, &r), 0);
    div_GlobalFree(junk);
    EXPECT_NE(record_of<tagRKImg>(layer(0, iLayerImg).dataInfo).rkImg, 0);
}

TEST_F(DesignTest, ShrinkRectToFitReducesTheGoverningSideAndCentres) {
    const RECT bound = {10, 20, 410, 320};  // 400 x 300
    const struct {
        RECT page;
        double ratio;
        RECT result;
    } cases[] = {
        {{0, 0, 100, 80}, 1.0, {160, 130, 259, 209}},  // smaller than the bound: as it is, centred
        {{0, 0, 816, 1056}, 270.0 / 1056, {106, 35, 313, 304}},  // portrait: height (int)(0.9 x 300)
        {{0, 0, 1056, 816}, 360.0 / 1056, {30, 31, 389, 308}},   // landscape: width (int)(0.9 x 400)
    };
    for (const auto& c : cases) {
        RECT page = c.page;
        double ratio = ShrinkRectToFit(&bound, &page, WORK_AREA_MARGIN, 1);
        EXPECT_DOUBLE_EQ(ratio, c.ratio);
        EXPECT_EQ(page.left, c.result.left);
        EXPECT_EQ(page.top, c.result.top);
        EXPECT_EQ(page.right, c.result.right);
        EXPECT_EQ(page.bottom, c.result.bottom);
    }
}

TEST_F(DesignTest, TheFaxWorkAreaLetsClicksInAfterItsPaint) {
    start(PROJECT_FAX);
    initProject(PROJECT_FAX, TRUE);  // a fax renewed: clicks wait for the work area
    EXPECT_TRUE(noStickerClicks);
    pump();
    EXPECT_FALSE(noStickerClicks);
}

TEST_F(DesignTest, OtherSubProjectsLoseTheirBitmapsButKeepTheirIndex) {
    start(PROJECT_POSTCARD);
    HGLOBAL bits = div_GlobalAlloc(GHND, 128, "test");
    tagRKDib dib{bits, 7, RECT{0, 0, 50, 50}, 0};
    HGLOBAL dib_record = new_block_record(dib, "test");
    layer(1, iLayerImg).dataInfo = new_block_record(tagRKImg{OBJ_DIB, dib_record}, "test");
    FreeSubProjectsWithDibs(0);
    tagRKDib after = record_of<tagRKDib>(dib_record);
    EXPECT_EQ(after.rkDib, 0);
    EXPECT_EQ(after.rkDibIndex, 7);
    EXPECT_EQ(after.rkDibRect.right, 1);
    EXPECT_EQ(after.rkDibRect.bottom, 1);
}

TEST_F(DesignTest, HomeReleasesTheWholeProject) {
    start(PROJECT_LETTERHEAD);
    DWORD opened = dmm_records_in_use();
    loadBorder(0, 0);
    loadImage(1, 0);
    do_design_main(0);
    pump();
    EXPECT_EQ(masterProject.type, 0);
    EXPECT_TRUE(visible(chooserWnd));
    EXPECT_FALSE(visible(designWnd));
    EXPECT_EQ(hBorderAlbum, 0);
    EXPECT_EQ(hCharacter1Album, 0);
    EXPECT_LT(dmm_records_in_use(), opened) << "the albums and the pictures are released";
}

TEST_F(DesignTest, NewStartsTheSameTypeEmpty) {
    start(PROJECT_PLACEMAT);
    loadPattern(1, 0);
    masterProjectModified = TRUE;
    do_design_new(0);
    EXPECT_EQ(masterProject.type, PROJECT_PLACEMAT);
    EXPECT_EQ(layer(0, iLayerPat).dataInfo, 0);
    EXPECT_NE(layer(0, iLayerBkg).dataInfo, 0) << "the placemat's fixed background comes back";
    EXPECT_FALSE(masterProjectModified);
}

TEST_F(DesignTest, GrowthChartGetsItsTwoLargeBackgrounds) {
    start(PROJECT_GROWTH);
    int16_t pieces = masterProject.layout[0].nBkgs;
    ASSERT_GE(pieces, 2);
    for (int16_t j = 0; j < pieces; ++j) {
        const tagRkLayer& piece = layer(0, int16_t(iLayerBkg + j));
        EXPECT_EQ(piece.card_type, CARD_BACKGROUND);
        ASSERT_NE(piece.dataInfo, 0);
        tagRKBkg bkg = record_of<tagRKBkg>(piece.dataInfo);
        EXPECT_EQ(bkg.obj_type, OBJ_BIG_WMF);
        tagRKBIGWmf big = record_of<tagRKBIGWmf>(bkg.rkBkg);
        EXPECT_NE(big.rkWmf, 0);
        EXPECT_GT(big.bottom, big.right) << "a tall strip in printer pixels";
    }
}

}  // namespace

namespace {

TEST_F(DesignTest, AMissingAlbumIsReportedAndItsPickerStaysEmpty) {
    char saved[ALBUM_NAME_SIZE];
    std::strcpy(saved, borderAbmName);
    design_session::name_album(borderAbmName, "no_such_album.abm");
    initProject(PROJECT_LETTERHEAD, TRUE);
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, bkgdWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "a fatal report closes the program";
    pump();
    ASSERT_GE(platform_messagebox_count(), 1);
    EXPECT_NE(std::string(platform_messagebox_text(0)).find("no_such_album"), std::string::npos)
        << platform_messagebox_text(0);
    EXPECT_EQ(hBorderAlbum, 0);
    EXPECT_TRUE(visible(designWnd)) << "the screen still opens";
    do_design_border_tab(0);
    SendMessage(borderThumbWnds[0], WM_LBUTTONDOWN, 0, MAKELONG(10, 10));
    SendMessage(borderThumbWnds[0], WM_LBUTTONUP, 0, MAKELONG(10, 10));
    invalidate_work_area(TRUE);
    EXPECT_FALSE(masterProject.borderInUse && layer(0, iLayerBrd).dataInfo &&
                 record_of<tagRKBord>(layer(0, iLayerBrd).dataInfo).rkWmf)
        << "no border comes from a missing album";
    std::strcpy(borderAbmName, saved);
}

}  // namespace
