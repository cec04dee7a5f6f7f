export const SERVER_BINARY: string;
export const DEMO_PASSWORD: string;

export interface RunningService {
  url: string;
  dataDir: string;
  output: string[];
  mails(): Promise<string[]>;
  stop(options?: { keepData?: boolean }): Promise<void>;
}

export function startService(options: {
  port: number;
  allowedOrigin: string;
  dataDir?: string;
  minClientVersion?: string;
}): Promise<RunningService>;
