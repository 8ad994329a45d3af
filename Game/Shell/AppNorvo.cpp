/*
 * Loads interface images and isometric animations, and splits paths into pack and entry names.
 * LoadAnimation asks the inherited cache first; on a miss ReadAnimation creates the object, reads
 * it and has the resource manager bind its pictures. Without a file, LoadAnimation opens one and
 * calls itself, so both routes enter the cache at one place.
 */
#include "Shell/AppNorvo.h"

#include <memory>
#include <string>

#include "Base/Directories.h"
#include "Plat/PlatCaseFold.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysNoThrow.h"
#include "World/IsoAnimation.h"
#include "World/ResourceManager.h"

namespace {

constexpr int32_t kPool = 2;
constexpr int32_t kMaxPathLength = 260;

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::string end(suffix);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

AppNorvo::AppNorvo() noexcept
{
    m_fileClass = &NSysDataFile::s_classRecord;
    m_animationClass = &IsoAnimation::s_classRecord;
}

NGfxImage* AppNorvo::LoadImage(const char* name, NSysFile* file)
{
    const std::string image(name ? name : "");
    const bool font = image.size() >= 5 && PlatCaseFold::Equal(image.substr(0, 5).c_str(), "fonts");
    NSysString path = font ? Directories::Get().GetLocalUIDir() : Directories::Get().GetUIDir();
    path += image.c_str();
    return NGfxDefaultFactory::LoadImage(path, file);
}

IsoAnimation* AppNorvo::ReadAnimation(NSysFile* file)
{
    auto* animation = static_cast<IsoAnimation*>(m_animationClass->CreateObject(kPool));
    if (!animation)
        return nullptr;
    // A failed read is deleted here, before anything can cache it; callers see only null.
    if (!NSysNoThrow([&] { return animation->ReadBinary(file) != IsoAnimation::ReadResult::kFailed; })) {
        delete animation;
        return nullptr;
    }
    if (ResourceManager* manager = ResourceManager::Get())
        manager->BindImages(*animation);
    return animation;
}

NGfxAnimation* AppNorvo::LoadAnimation(const char* name, NSysFile* file)
{
    const NSysString key = MakeKey(name);
    bool miss = false;
    if (NSysObject* cached = FindCached(key, Kind::kAnimation, miss))
        return static_cast<NGfxAnimation*>(cached);
    // Neither an object nor a miss means null at once, without opening a file.
    if (!miss)
        return nullptr;

    if (file) {
        IsoAnimation* animation = ReadAnimation(file);
        if (animation)
            Enter(key, animation, Kind::kAnimation);
        return animation;
    }
    std::unique_ptr<NSysFile> opened;
    // "ui\hand.anm" opens as a pack entry under the name as given, "hand.anm" as a plain file
    // under the cache key.
    if (std::string(name).find('\\') != std::string::npos)
        opened = std::make_unique<NSysDataFile>();
    else
        opened = std::make_unique<NSysFile>();
    if (!opened->Open(opened->IsDerivedFrom(&NSysDataFile::s_classRecord) ? name : static_cast<const char*>(key),
                      NSysFile::modeRead, nullptr))
        return nullptr;
    // The inner call takes the file branch; the file stays owned and closed here.
    NGfxAnimation* animation = LoadAnimation(name, opened.get());
    opened->CloseNoThrow();
    return animation;
}

bool AppNorvo::MapDataDriveName(NSysString& path, NSysString& entry)
{
    const std::string whole(path);
    if (whole.size() >= size_t(kMaxPathLength))
        return false;
    const size_t slash = whole.rfind('\\');
    std::string folder = slash == std::string::npos ? std::string() : whole.substr(0, slash);
    const std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    if (EndsWith(name, ".img"))
        folder += ".res";
    else if (EndsWith(name, ".anm"))
        folder += ".a";
    path = folder.c_str();
    entry = name.c_str();
    return true;
}
