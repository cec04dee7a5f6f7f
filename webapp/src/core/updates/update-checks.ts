/**
 * Updates of the desktop program, as the page drives them: ask the shell whether
 * a newer version exists, offer it in a notification, and on request download,
 * install and relaunch. The texts are French in both interface languages.
 */
import type { ToastOptions } from "../notifications/notifications";
import type { ShellBridge } from "../shell/bridge";

export const CHECK_INTERVAL_MS = 1_800_000;
export const RELAUNCH_DELAY_MS = 2000;

/** What the shell answers when a newer version is offered; the page reads only `version`. */
export interface UpdateDescription {
  version: string;
  currentVersion?: string;
  date?: string | null;
  body?: string | null;
  rawJson?: unknown;
}

export interface UpdateDeps {
  bridge: ShellBridge;
  notify: (options: ToastOptions) => string;
  doc?: Document;
}

export function createUpdateFlow({ bridge, notify }: UpdateDeps) {
  async function install(): Promise<void> {
    notify({
      type: "info",
      title: "Téléchargement en cours",
      message: "La mise à jour est en cours de téléchargement...",
      duration: 0,
    });
    try {
      await bridge.invoke("updater:download_and_install");
    } catch {
      notify({
        type: "error",
        title: "Échec de la mise à jour",
        message: "Impossible d'installer la mise à jour. Réessayez plus tard.",
        duration: 5000,
      });
      return;
    }
    notify({
      type: "success",
      title: "Mise à jour installée",
      message: "L'application va redémarrer...",
      duration: RELAUNCH_DELAY_MS,
    });
    setTimeout(() => {
      // A refused relaunch leaves the old code running; the new version starts next time.
      bridge.invoke("process:relaunch").catch(() => {});
    }, RELAUNCH_DELAY_MS);
  }

  /** One check; its failures are swallowed, the next period or return to the window tries again. */
  async function check(): Promise<void> {
    let update: UpdateDescription | null;
    try {
      update = await bridge.invoke<UpdateDescription | null>("updater:check");
    } catch {
      return;
    }
    if (!update?.version) return;
    notify({
      type: "info",
      title: "Nouvelle version disponible",
      message: `La version ${update.version} est prête à être installée. Corrections de bugs et nouvelles fonctionnalités vous attendent.`,
      duration: 0,
      closable: true,
      action: { label: "Mettre à jour", onClick: () => void install() },
    });
  }

  return { check, install };
}

/** The first check, then one every 30 minutes and one at each return to the window. */
export async function runUpdateChecks(deps: UpdateDeps): Promise<void> {
  const doc = deps.doc ?? document;
  const flow = createUpdateFlow(deps);
  await flow.check();
  setInterval(() => void flow.check(), CHECK_INTERVAL_MS);
  doc.addEventListener("visibilitychange", () => {
    if (doc.visibilityState === "visible") void flow.check();
  });
}
