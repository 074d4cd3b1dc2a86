#pragma once

namespace devserver {

class DevServer;
class ItemLedger;
class QuestSide;
class DailyEventSide;

// The quest and daily event state of each stand-in, made and installed with the server and dropped with
// it, so that a test reaches what it serves by the server alone.
void InstallProgressionSides(DevServer& server, ItemLedger& items);
// After the server has stopped serving.
void RemoveProgressionSides(const DevServer& server);

// The sides of a server made with them; std::logic_error for any other.
QuestSide& Quests(const DevServer& server);
DailyEventSide& DailyEvent(const DevServer& server);

}  // namespace devserver
