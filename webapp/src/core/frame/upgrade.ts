import { downloadUrl } from "../config";
import { shellBridge } from "../shell/bridge";

/** Inside the desktop shell: restart the program; if that cannot be asked, open the download page. */
export async function relaunchOrDownload(): Promise<void> {
  try {
    const bridge = shellBridge();
    if (!bridge) throw new Error("no shell bridge");
    await bridge.invoke("process:relaunch");
  } catch {
    window.open(downloadUrl(), "_blank", "noopener");
  }
}
