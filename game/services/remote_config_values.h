#pragma once
// Reading remote configuration values: the reply (a flat JSON object of key -> text) and the
// strict readers for the value kinds the game uses.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace th {

using RemoteValues = std::map<std::string, std::string>;

// Parses a reply body. Only a JSON object whose every member is a string is accepted; anything
// else (another JSON type, nested values, bad JSON) returns nullopt with `error` saying why. The
// parse never builds nested values, so deeply nested input is refused without recursion.
std::optional<RemoteValues> parseRemoteValues(const std::string& body, std::string& error);

// Strict readers: the whole text must be a value of the kind, nothing around it.
std::optional<int64_t> remoteInteger(const std::string& text);
std::optional<int> remoteInt32(const std::string& text);
// A finite decimal number ("20", "12.5", "-3", "1e2").
std::optional<double> remoteDecimal(const std::string& text);
// true for 1, true, t, yes, y, on; false for 0, false, f, no, n, off or the empty text (any case).
std::optional<bool> remoteBool(const std::string& text);

// Shortens a value for a log line.
std::string clipForLog(const std::string& text, size_t max = 300);

}  // namespace th
