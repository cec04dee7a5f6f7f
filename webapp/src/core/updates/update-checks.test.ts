/**
 * The shell's updater is a platform component (it downloads, verifies and
 * replaces the installed program) and cannot run inside Vitest: a stand-in
 * bridge answers the page's commands here. The shell's own tests cover the real one.
 */
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ToastOptions } from "../notifications/notifications";
import type { ShellBridge } from "../shell/bridge";
import { FIRST_CHECK_DELAY_MS, scheduleUpdateChecks } from "./schedule";
import {
  CHECK_INTERVAL_MS,
  createUpdateFlow,
  RELAUNCH_DELAY_MS,
  runUpdateChecks,
} from "./update-checks";

type Answer = () => Promise<unknown>;

function standInBridge(answers: Record<string, Answer>) {
  const calls: string[] = [];
  const bridge: ShellBridge = {
    invoke: <T>(command: string) => {
      calls.push(command);
      const answer = answers[command];
      return (answer ? answer() : Promise.resolve(null)) as Promise<T>;
    },
  };
  return { bridge, calls };
}

const offer = { version: "0.47.0", currentVersion: "0.46.0", date: null, body: null, rawJson: {} };

function recorder() {
  const shown: ToastOptions[] = [];
  return { shown, notify: (options: ToastOptions) => (shown.push(options), String(shown.length)) };
}

function setVisibility(state: "visible" | "hidden"): void {
  Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
  document.dispatchEvent(new Event("visibilitychange"));
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  delete window.__BOLTWISE_SHELL__;
});

describe("update checks", () => {
  it("offers a newer version in a sticky French notification with the update action", async () => {
    const { bridge } = standInBridge({ "updater:check": async () => offer });
    const { shown, notify } = recorder();

    await createUpdateFlow({ bridge, notify }).check();

    expect(shown).toHaveLength(1);
    expect(shown[0]).toMatchObject({
      type: "info",
      title: "Nouvelle version disponible",
      message:
        "La version 0.47.0 est prête à être installée. Corrections de bugs et nouvelles fonctionnalités vous attendent.",
      duration: 0,
      closable: true,
    });
    expect(shown[0]?.action?.label).toBe("Mettre à jour");
  });

  it.each([
    ["no update", async () => null],
    [
      "a failed check",
      async () => Promise.reject(new Error("Could not fetch a valid release JSON")),
    ],
  ])("shows nothing for %s", async (_, answer) => {
    const { bridge } = standInBridge({ "updater:check": answer });
    const { shown, notify } = recorder();
    await expect(createUpdateFlow({ bridge, notify }).check()).resolves.toBeUndefined();
    expect(shown).toEqual([]);
  });

  it("installs, tells the user, and relaunches two seconds later", async () => {
    const { bridge, calls } = standInBridge({ "updater:download_and_install": async () => null });
    const { shown, notify } = recorder();

    await createUpdateFlow({ bridge, notify }).install();

    expect(shown.map((toast) => [toast.type, toast.title, toast.duration])).toEqual([
      ["info", "Téléchargement en cours", 0],
      ["success", "Mise à jour installée", 2000],
    ]);
    expect(shown[1]?.message).toBe("L'application va redémarrer...");
    expect(calls).not.toContain("process:relaunch");
    vi.advanceTimersByTime(RELAUNCH_DELAY_MS - 1);
    expect(calls).not.toContain("process:relaunch");
    vi.advanceTimersByTime(1);
    expect(calls).toContain("process:relaunch");
  });

  it("reports a failed installation and never relaunches", async () => {
    const { bridge, calls } = standInBridge({
      "updater:download_and_install": async () => Promise.reject(new Error("signature mismatch")),
    });
    const { shown, notify } = recorder();

    await createUpdateFlow({ bridge, notify }).install();
    vi.advanceTimersByTime(10_000);

    expect(shown[1]).toEqual({
      type: "error",
      title: "Échec de la mise à jour",
      message: "Impossible d'installer la mise à jour. Réessayez plus tard.",
      duration: 5000,
    });
    expect(calls).not.toContain("process:relaunch");
  });

  it("pressing the offer's action downloads and installs", async () => {
    const { bridge, calls } = standInBridge({
      "updater:check": async () => offer,
      "updater:download_and_install": async () => null,
    });
    const { shown, notify } = recorder();
    await createUpdateFlow({ bridge, notify }).check();

    shown[0]?.action?.onClick();
    await vi.advanceTimersByTimeAsync(RELAUNCH_DELAY_MS);

    expect(calls).toEqual(["updater:check", "updater:download_and_install", "process:relaunch"]);
  });

  it("checks again every 30 minutes and at each return to the window, one offer each time", async () => {
    const { bridge, calls } = standInBridge({ "updater:check": async () => offer });
    const { shown, notify } = recorder();

    await runUpdateChecks({ bridge, notify });
    expect(calls).toHaveLength(1);

    await vi.advanceTimersByTimeAsync(CHECK_INTERVAL_MS - 1);
    expect(calls).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls).toHaveLength(2);

    setVisibility("hidden");
    expect(calls).toHaveLength(2);
    setVisibility("visible");
    await vi.advanceTimersByTimeAsync(0);
    expect(calls).toHaveLength(3);
    expect(shown).toHaveLength(3);
  });

  it("starts two seconds after mounting, only inside the desktop shell", async () => {
    const load = vi.fn(async () => ({ runUpdateChecks: vi.fn(async () => {}) }) as never);

    scheduleUpdateChecks(load);
    await vi.advanceTimersByTimeAsync(FIRST_CHECK_DELAY_MS);
    expect(load).not.toHaveBeenCalled();

    window.__BOLTWISE_SHELL__ = standInBridge({}).bridge;
    scheduleUpdateChecks(load);
    await vi.advanceTimersByTimeAsync(FIRST_CHECK_DELAY_MS - 1);
    expect(load).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("goes on silently when the update helpers cannot be loaded", async () => {
    window.__BOLTWISE_SHELL__ = standInBridge({}).bridge;
    scheduleUpdateChecks(() => Promise.reject(new Error("chunk missing")));
    await expect(vi.advanceTimersByTimeAsync(FIRST_CHECK_DELAY_MS)).resolves.toBeDefined();
  });
});
