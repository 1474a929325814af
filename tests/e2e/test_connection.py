"""The connection a switch changes is the adapter that carries its name, wherever the system lists it; a
name that no adapter carries runs nothing; a system that reports the new gateway a moment late gets one
command, not several."""
import unittest

from harness import NO_CONNECTION, PROMO_TEXT, STEP_TEXTS, TWO_ADAPTER_GATEWAYS, Sandbox, ini

SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED = STEP_TEXTS["English"]
WLAN_GATEWAY, ETHERNET_GATEWAY = TWO_ADAPTER_GATEWAYS["WLAN"], TWO_ADAPTER_GATEWAYS["Ethernet"]


class TwoAdaptersTest(unittest.TestCase):
    @staticmethod
    def sandbox(line, connection):
        """Use with "with": each case of a table gets a namespace of its own."""
        box = Sandbox(two_adapters=True)
        box.write_config(ini([line], connection=connection))
        return box

    def switch(self, box, *expected_status):
        box.start_linepick("/NOAUTOEXIT")
        return box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(*expected_status)],
                          "wait-enabled", "state")[-1]

    def test_the_named_second_adapter_is_switched_and_confirmed_at_once(self):
        cases = [("Ethernet", "203.0.113.254"),
                 ("eTHERNET", "198.51.100.254")]  # Windows compares connection names ignoring case
        for connection, gateway in cases:
            with self.subTest(connection=connection, gateway=gateway):
                with self.sandbox(("Line", gateway, "", ""), connection) as box:
                    state = self.switch(box, FINISHED, "Failed to set gateway!")
                    self.assertEqual(state["status"], FINISHED)
                    self.assertEqual([run.step for run in box.netsh_runs()], ["gateway"],
                                     "confirmed at the first read")
                    self.assertEqual(box.link_gateway("Ethernet"), gateway)
                    self.assertEqual(box.link_gateway("WLAN"), WLAN_GATEWAY, "the other adapter is untouched")

    def test_named_adapter_already_on_the_gateway_needs_no_command(self):
        # The first adapter is on another gateway; only the named one counts.
        box = self.sandbox(("Line", ETHERNET_GATEWAY, "203.0.113.53", ""), "Ethernet")
        self.addCleanup(box.close)
        state = self.switch(box, FINISHED)
        self.assertEqual([run.step for run in box.netsh_runs()], ["dns1"])
        self.assertEqual(box.status_texts_since(PROMO_TEXT), [SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED])
        self.assertEqual(state["status"], FINISHED)
        self.assertEqual((box.link_gateway("WLAN"), box.link_gateway("Ethernet")), (WLAN_GATEWAY, ETHERNET_GATEWAY))

    def test_first_adapter_on_the_gateway_does_not_count_for_the_named_one(self):
        box = self.sandbox(("Line", WLAN_GATEWAY, "", ""), "Ethernet")
        self.addCleanup(box.close)
        self.switch(box, FINISHED)
        self.assertEqual([run.step for run in box.netsh_runs()], ["gateway"])
        self.assertEqual(box.link_gateway("Ethernet"), WLAN_GATEWAY)

    def test_a_name_no_adapter_carries_runs_nothing_and_the_window_stays(self):
        for connection in ("LAN", "Ethernet 2", "Ether"):
            with self.subTest(connection=connection):
                with self.sandbox(("Line", "203.0.113.254", "203.0.113.53", "203.0.113.54"), connection) as box:
                    self.expect_no_connection(box, connection)

    def expect_no_connection(self, box, connection):
        # Without /NOAUTOEXIT: the window would close after a finished switch, but not after this.
        box.start_linepick()
        missing = NO_CONNECTION.format(connection)
        state = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(missing)],
                           "wait-enabled", "state")[-1]
        self.assertEqual(state["status"], missing)
        self.assertTrue(all(button["enabled"] for button in state["buttons"]))
        self.assertEqual(box.netsh_runs(), [])
        self.assertEqual(box.status_texts_since(PROMO_TEXT), [SETTING_GATEWAY, missing])
        self.assertEqual((box.link_gateway("WLAN"), box.link_gateway("Ethernet")), (WLAN_GATEWAY, ETHERNET_GATEWAY))
        self.assertIsNone(box.linepick.poll(), "the window stays open")
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)


class SettleTimeTest(unittest.TestCase):
    def test_a_gateway_reported_a_second_after_the_command_needs_one_run(self):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini([("Line", "203.0.113.1", "", "")]))
        box.start_linepick("/NOAUTOEXIT", env={"LINEPICK_FAKE_NETSH_APPLY_AFTER_MS": "1000"})
        state = box.driver("wait-window", ["click", 0],
                           ["wait-status", box.status_hex(FINISHED, "Failed to set gateway!")], "wait-enabled",
                           "state")[-1]
        self.assertEqual(state["status"], FINISHED)
        self.assertEqual([run.step for run in box.netsh_runs()], ["gateway"])
        self.assertEqual(box.gateway(), "203.0.113.1")


if __name__ == "__main__":
    unittest.main()
