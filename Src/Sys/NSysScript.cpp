/*
 * Joins the document's root table to its text form and gives typed access to entries by section
 * and key. Loading runs a lexer and a parser that append to the root or to a given table; saving
 * has the writer turn the whole root into text first. The getters go through Find and change
 * nothing, while the setters go through FindOrCreate and so always have an entry to fill.
 */
#include "Sys/NSysScript.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Plat/PlatHostFile.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysMemPools.h"
#include "Sys/NSysScriptParser.h"
#include "Sys/NSysScriptWriter.h"

NSysScript::NSysScript() : m_root(this), m_fileClass(&NSysFile::s_classRecord)
{
    // Lookups and saves see an empty table even before the first load.
    m_root.SetTable();
}

NSysScript::~NSysScript() = default;

bool NSysScript::Load(const char* name, NSysScriptValue* target)
{
    NSysLexer lexer;
    if (!lexer.Open(name))
        return false;
    NSysScriptParser parser(*this, lexer, name);
    // The result tells only whether the file opened; syntax errors still give true.
    parser.ParseFile(target ? *target : m_root);
    return true;
}

bool NSysScript::Load(NSysFile* file, NSysScriptValue* target)
{
    NSysLexer lexer;
    lexer.Attach(file);
    // The name serves the parser's messages and its check for recursive includes.
    const NSysString name = file ? file->GetFileName() : NSysString();
    NSysScriptParser parser(*this, lexer, name);
    parser.ParseFile(target ? *target : m_root);
    return true;
}

bool NSysScript::Save(const char* name)
{
    const std::string text = NSysScriptWriter::Write(m_root);
    return PlatHostFile::Replace(name, text.data(), text.size()) == 0;
}

NSysFile* NSysScript::OpenFile(const char* name)
{
    NSysObject* object = m_fileClass ? m_fileClass->CreateObject(NSysMemPools::kHeapPool) : nullptr;
    if (!object)
        return nullptr;
    // The cast below is unchecked, so a class set by mistake has to be caught here.
    if (!object->IsDerivedFrom(&NSysFile::s_classRecord)) {
        delete object;
        return nullptr;
    }
    auto* file = static_cast<NSysFile*>(object);
    if (!file->Open(name, NSysFile::modeRead, nullptr)) {
        delete file;
        return nullptr;
    }
    // From here on the caller owns the file.
    return file;
}

NSysScriptValue* NSysScript::Find(const char* section, const char* key)
{
    NSysScriptValue* table = m_root.FindChild(section);
    if (!table || table->GetType() != NSysScriptValue::kTable)
        return nullptr;
    return table->FindChild(key);
}

NSysScriptValue* NSysScript::FindOrCreate(const char* section, const char* key)
{
    NSysScriptValue* table = m_root.FindChild(section);
    if (!table) {
        table = m_root.AppendChild();
        table->SetName(section);
    }
    // Turning an entry into a table drops the value it held.
    if (table->GetType() != NSysScriptValue::kTable)
        table->SetTable();
    NSysScriptValue* entry = table->FindChild(key);
    if (!entry) {
        entry = table->AppendChild();
        entry->SetName(key);
    }
    return entry;
}

int32_t NSysScript::GetInteger(const char* section, const char* key, int32_t defaultValue)
{
    const NSysScriptValue* entry = Find(section, key);
    return entry && entry->GetType() == NSysScriptValue::kInteger ? entry->GetInteger() : defaultValue;
}

int32_t NSysScript::GetBinary(const char* section, const char* key, void* buffer, int32_t size)
{
    const NSysScriptValue* entry = Find(section, key);
    if (!entry || entry->GetType() != NSysScriptValue::kBinary)
        return 0;
    if (size <= 0 || !buffer)
        return entry->GetLength();
    // With 10 bytes stored, a size of 4 copies and returns 4, and a size of 20 copies and returns
    // 10.
    const int32_t count = std::min(size, entry->GetLength());
    if (count > 0)
        std::memcpy(buffer, entry->GetBinary(), static_cast<size_t>(count));
    return count;
}

void NSysScript::SetInteger(const char* section, const char* key, int32_t value)
{
    // FindOrCreate never returns null, so the result needs no test.
    FindOrCreate(section, key)->SetInteger(value);
}

void NSysScript::SetBinary(const char* section, const char* key, const void* bytes, int32_t count)
{
    FindOrCreate(section, key)->SetBinary(bytes, count);
}
