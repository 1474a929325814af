// The window's lines from the service, when a verified one answers at start; else the file's, marked from the network.
#include "ServiceLineSource.h"

#include <utility>

#include "ActiveLineMark.h"
#include "AdapterTable.h"
#include "ConnectionNameCompare.h"
#include "SystemEnvironment.h"

namespace linepick {

namespace {

LineConfigLoad LoadOf(ServiceLinesLoad load) {
    switch (load) {
    case ServiceLinesLoad::Loaded:
        return LineConfigLoad::Loaded;
    case ServiceLinesLoad::NoLines:
        return LineConfigLoad::NoLines;
    case ServiceLinesLoad::Unreadable:
        break;
    }
    return LineConfigLoad::Unreadable;
}

}  // namespace

void UseServiceLines(ProgramSettings& settings, const LinesAnswer& answer) {
    settings.service = ServiceLookup::Verified;
    settings.serviceBusy = false;
    settings.configured.lines.clear();
    settings.serviceMarks.clear();
    for (const ServiceLine& line : answer.lines) {
        ConfiguredLine shown;
        shown.text = line.caption;
        settings.configured.lines.push_back(std::move(shown));
        settings.serviceMarks.push_back(line.marked);
    }
    settings.configured.load = LoadOf(answer.load);
    if (settings.configured.load == LineConfigLoad::Loaded && settings.configured.lines.empty()) {
        settings.configured.load = LineConfigLoad::NoLines;
    }
}

StartFindings LookAtStart(const ConfiguredLines& configured, ServiceConnection (*connect)()) {
    StartFindings findings;
    ServiceConnection connection = connect();
    findings.service = connection.lookup == ServiceLookup::NotVerified ? ServiceLookup::NotVerified
                                                                       : ServiceLookup::NotThere;
    findings.serviceBusy = connection.busy;
    if (connection.lookup == ServiceLookup::Verified) {
        findings.serviceLines = AskServiceLines(connection.pipe.Get());
        if (findings.serviceLines) {
            findings.service = ServiceLookup::Verified;
            return findings;
        }
    }
    findings.fileMarks = MarkedLines(configured.lines, configured.connection, AdapterTable().Read(),
                                     VariableLookup(SystemEnvironmentVariable), SameConnectionName);
    return findings;
}

std::vector<bool> UseFindings(ProgramSettings& settings, StartFindings findings) {
    if (findings.serviceLines) {
        UseServiceLines(settings, *findings.serviceLines);
        return settings.serviceMarks;
    }
    settings.service = findings.service;
    settings.serviceBusy = findings.serviceBusy;
    return std::move(findings.fileMarks);
}

}  // namespace linepick
