/*
 * Builds a sample level on disk, loads it into a world and stands characters around its first
 * booth, so that tests can check drawn pixels. The constructor writes the files, sets up the image
 * code and the resource manager, and then loads. Draw renders the view around the player onto
 * page, and At reads a pixel back using the view that Draw set, so Draw has to come first.
 */
#include "Support/ParkArea.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Base/ImageRLE16.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Rules/AreaTables.h"
#include "Rules/ObjectDrawLayer.h"
#include "Rules/World.h"
#include "SamplePark/SamplePark.h"
#include "SamplePark/SampleResources.h"
#include "SamplePark/SampleTypes.h"
#include "Sys/NSysDataDrive.h"
#include "UI/SurfaceDrawTarget.h"
#include "World/ObjectType.h"
#include "World/ResourceManager.h"
#include "World/RufkinObject.h"

ParkArea::ParkArea(const std::string& modulePath)
{
    page = m_surfaces.Make(kWidth, kHeight, NGfxPixelFormat::kRgb565);
    World::RegisterObjectClasses();
    EXPECT_TRUE(SampleResources::Write(m_folder.Path(), SampleTypes::All()));
    TypeCatalog catalog;
    SampleTypes::AddTo(catalog);
    const std::string level = m_folder.HostPath("area.lvl");
    EXPECT_TRUE(SamplePark::WriteLevel(0, level, catalog));
    EXPECT_TRUE(ImageRLE16::Install(modulePath));
    ResourceManager& manager = ResourceManager::Create();
    manager.GetDriveCache().AddPath(m_folder.Path().c_str());
    manager.SetDisplayFormat(NGfxPixelFormat::kRgb565);

    // Attached before the load, so that the manager is there as the source of the level's types.
    m.world->SetTypeSource(&manager);
    NSysDataDrive pack;
    EXPECT_TRUE(pack.Open(level.c_str(), 0));
    // The qualified name calls WorldContainer's own LoadLevel, even where World overrides it.
    EXPECT_TRUE(m.world->WorldContainer::LoadLevel(&pack));
    for (int32_t i = 0; i < m.world->GetObjectCount() && !booth; ++i) {
        const ObjectType* type = m.world->GetObject(i)->GetType();
        if (type && std::strcmp(type->GetName(), SampleTypes::kBooth) == 0)
            booth = m.world->GetObject(i);
    }
    // The booth is the anchor for all positions below; without one no characters are placed.
    if (!booth)
        return;
    // Offsets from the first booth (the booths stand 80 by 96 apart) and the
    // animation and frame each shows: standing, walking and running facings.
    struct Placed {
        std::string type;
        int32_t x;
        int32_t y;
        int32_t animation;
        int32_t frame;
    };
    // Each x is 48 plus a multiple of 80 (-32, 48, 128, 208) and each y is 48 or 48 + 96 = 144, so
    // every character stands at the same offset from a point of the booths' grid.
    const Placed placed[] = {
        {AreaTables::PlayerFile(0), 48, 48, IsoObject::kCurrent, 0},
        {AreaTables::PlayerFile(1), 128, 48, 50, 0},
        {AreaTables::PlayerFile(2), 48, 144, 59, 2},
        {AreaTables::PlayerFile(3), 128, 144, 3, 0},
        {AreaTables::DogFile(), -32, 144, 55, 0},
        {AreaTables::SuspectFile(0), 208, 48, 1, 0},
        {AreaTables::VillainFile(), 208, 144, 113, 1},
    };
    for (const Placed& at : placed) {
        ObjectTypeHandle* handle = manager.GetBaseObject(at.type.c_str());
        IsoObject* object = m.world->CreateObject(handle);
        // Released ahead of the null check, so the handle is given back when creation fails too.
        handle->Release();
        if (!object)
            continue;
        m.world->AddObject(object);
        object->SetPosition(booth->GetX() + at.x, booth->GetY() + at.y, 0);
        EXPECT_GE(object->SetAnimationFrame(at.animation, at.frame), 0) << at.type;
        // The dog shows once it follows a player.
        static_cast<RufkinObject*>(object)->SetVisible(true);
        characters.push_back({at.type, object});
    }
    // The first character placed, which is PlayerFile(0) unless its object could not be created.
    player = characters.empty() ? nullptr : characters.front().object;
}

ParkArea::~ParkArea()
{
    // The world goes first because the manager is its type source; the rest follows in reverse
    // order of setup.
    m.world.reset();
    ResourceManager::Destroy();
    ImageRLE16::Uninstall();
}

void ParkArea::Draw()
{
    // Needs a player. The top left corner of its screen rectangle lands at kWidth / 2, kHeight / 2
    // on the page.
    const PlatRect& at = player->GetScreenRect();
    view = {at.left - kWidth / 2, at.top - kHeight / 2, at.left + kWidth / 2, at.top + kHeight / 2};
    EXPECT_TRUE(page->Lock());
    page->SetColor(0);
    page->FillRect(0, 0, kWidth, kHeight);
    page->Unlock();
    m.world->SetVisibleRect(view);
    SurfaceDrawTarget target([this] { return page.get(); });
    ObjectDrawLayer layer(target, m.settings);
    layer.SetWorld(m.world.get());
    layer.SetRect({0, 0, kWidth, kHeight});
    // The pass with floors true comes first, so whatever the second pass draws lies over it.
    for (const bool floors : {true, false}) {
        m.world->CollectVisible(view, true, floors);
        layer.Draw(static_cast<WorldContainer&>(*m.world));
    }
}

uint32_t ParkArea::At(int32_t x, int32_t y)
{
    // Pixels are read through the locked table.
    EXPECT_TRUE(page->Lock());
    // x and y are in the same coordinates as view: with view.left at 100, an x of 130 reads page
    // column 30.
    const uint32_t pixel = page->GetPixel(x - view.left, y - view.top);
    page->Unlock();
    return pixel;
}
